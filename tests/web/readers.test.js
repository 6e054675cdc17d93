// The page for every reader: a phone that answers by touch alone, the browser's keys left
// to the browser, links and history to pages, hosts that get things a little wrong, and
// the book offline after one visit. The small book of the harness, against `lantern play`.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after, test } = require('node:test');
const { KnownDevices } = require('puppeteer-core');
const h = require('./harness');

const PHONE = KnownDevices['Pixel 5'];
let work;
let book;
let site;
let browser;
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-readers-'));
  ({ book, site } = h.publishSmallBook(work));
  browser = await h.launchBrowser();
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

async function withSite(run, overrides = {}, options = {}) {
  const server = await h.serve(site, overrides, options);
  try {
    await run(server);
  } finally {
    await server.close();
  }
}

// A tap on a menu item of the canvas (0 the leftmost), at the middle of its place.
async function tapMenuItem(page, item) {
  await h.settle(page);
  const box = await (await page.$('#screen')).boundingBox();
  const x = [30, 100, 170, 250, 330, 410, 490, 590][item];
  await page.touchscreen.tap(box.x + box.width * x / 640, box.y + box.height * 193 / 200);
  await h.settle(page);
}

// A tap on the answer panel's button that reads label.
async function tapAnswer(page, label) {
  await h.settle(page);
  const button = await page.waitForSelector(`#answer:not([hidden]) ::-p-text(${label})`);
  await button.tap();
  await h.settle(page);
}

async function typeAnswer(page, text) {
  await h.settle(page);
  const input = await page.waitForSelector('#answer-line-form:not([hidden]) #answer-line');
  await input.tap();
  if (text) await page.keyboard.type(text);
  await (await page.$('#answer-enter')).tap();
  await h.settle(page);
}

test('on a phone the index, the order form and the colour dialog are done by touch, as play does them', async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url, { device: PHONE });
    await tapMenuItem(page, 5);  // GOTO
    await tapAnswer(page, '0');  // page 53
    await tapMenuItem(page, 6);  // ORDER
    await tapAnswer(page, 'N');  // not ready: back to the page, nothing printed
    await tapMenuItem(page, 6);
    await tapAnswer(page, 'Y');
    for (const answer of ['Jo', '1 Road', 'Town', '', '', '']) await typeAnswer(page, answer);
    await tapAnswer(page, '3.5"');
    const played = await h.playScreen(browser, book, 'Right Right Right Enter 0 Right Enter n Enter y "Jo" Enter ' +
                                      '"1 Road" Enter "Town" Enter Enter Enter Enter 3');
    assert.equal((await page.evaluate(() => window.lanternPage.printed)).map((line) => line + '\r\n').join(''),
                 played.lpt1);
    assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, played.lit), []);
    await tapMenuItem(page, 7);  // COLOR
    await tapAnswer(page, 'Colour ▼');
    await tapAnswer(page, 'Done');
    const coloured = await h.playScreen(browser, book, 'Right Right Right Enter 0 Right Enter n Enter y "Jo" Enter ' +
                                        '"1 Road" Enter "Town" Enter Enter Enter Enter 3 Right Enter Down Enter');
    const shown = await h.canvasPixels(page);
    assert.deepEqual(h.differences(shown.lit, coloured.lit), []);
    assert.deepEqual(shown.colour, [0x00, 0x00, 0xaa]);
    await page.close();
  });
});

test('a corrected answer is typed with Backspace; the whole answer is said once', async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url, { device: PHONE });
    await tapMenuItem(page, 5);
    await tapAnswer(page, '0');
    await tapMenuItem(page, 6);
    await tapAnswer(page, 'Y');
    const input = await page.waitForSelector('#answer-line-form:not([hidden]) #answer-line');
    await input.tap();
    await page.keyboard.type('Jox');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('e');
    await h.settle(page);
    assert.match(await page.evaluate(() => window.lanternPage.text), /^Joe$/m);
    await page.keyboard.press('Enter');
    await h.settle(page);
    await page.waitForFunction(() => [...document.getElementById('said').children].some((p) => p.textContent === 'Please type your name: Joe'));
    // The next question keeps the field, and the system keyboard with it.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'answer-line');
    await page.close();
  });
});

test('two quick taps turn two pages and leave full screen alone; controls are 44 pixels high', async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url, { device: PHONE });
    await tapMenuItem(page, 2);
    await tapMenuItem(page, 2);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.match(await page.title(), /page 2$/);
    const heights = await page.$$eval('button:not([hidden])', (buttons) => buttons
      .filter((b) => b.offsetParent !== null).map((b) => [b.id, b.getBoundingClientRect().height]));
    assert.ok(heights.length >= 3);
    for (const [id, height] of heights) assert.ok(height >= 44, `${id}: ${height}`);
    await page.close();
  });
});

test("the browser's keys pass, the book's are taken; Tab reaches every control", async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url);
    await page.evaluate(() => {
      window.prevented = [];
      window.addEventListener('keydown', (e) => {
        window.prevented.push([e.key, e.defaultPrevented]);
        if (!e.defaultPrevented && (e.ctrlKey || e.altKey || /^F\d/.test(e.key))) e.preventDefault();  // no real reload or find
      });
    });
    const chords = [[['Control', 'f'], 'f', false], [['Control', 'p'], 'p', false], [['Control', 'r'], 'r', false],
                    [['F5'], 'F5', false], [['F12'], 'F12', false], [['Alt', 'ArrowLeft'], 'ArrowLeft', false],
                    [['ArrowRight'], 'ArrowRight', true], [['h'], 'h', true]];
    for (const [keys] of chords) await h.press(page, [keys.length > 1 ? keys : keys[0]]);
    const seen = await page.evaluate(() => window.prevented.filter(([key]) => !['Control', 'Alt'].includes(key)));
    assert.deepEqual(seen, chords.map(([, key, taken]) => [key, taken]));
    await h.press(page, ['Escape']);  // the help page closed
    const order = [];
    for (let i = 0; i < 3; i++) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['esc-key', 'text-toggle', 'full-screen']);
    await page.keyboard.down('Shift');
    await page.keyboard.press('Tab');
    await page.keyboard.up('Shift');
    // A control works from the keyboard: Text with Enter.
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('#text-toggle', (e) => e.getAttribute('aria-pressed')), 'true');
    await page.close();
  });
});

test('full screen keeps 4:3, letter-boxed', async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url);
    await page.setViewport({ width: 1280, height: 720 });
    await page.click('#full-screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    const box = await page.$eval('#screen', (e) => { const r = e.getBoundingClientRect(); return [r.width, r.height]; });
    assert.ok(Math.abs(box[0] / box[1] - 4 / 3) < 0.01, box.join('x'));
    assert.ok(box[1] >= 700, box.join('x'));
    await page.close();
  });
});

test('links open pages, Back and Forward turn them, the title names the page', async () => {
  await withSite(async (server) => {
    const thirty = await h.playScreen(browser, book, Array(30).fill('Down').join(' '));
    for (const link of ['#page=30', '?page=30', '#30']) {
      const page = await h.openBook(browser, server.url + link);
      await h.settle(page);
      assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, thirty.lit), [], link);
      assert.match(await page.title(), /^small: page 30$/);
      await page.close();
    }
    const page = await h.openBook(browser, server.url + '#page=30');
    await h.press(page, ['ArrowDown', 'ArrowDown']);
    assert.match(page.url(), /#page=32$/);
    await page.goBack();
    await page.waitForFunction(() => document.title.endsWith('page 31') && window.lanternPage.waiting);
    await page.goBack();
    await page.waitForFunction(() => document.title.endsWith('page 30') && window.lanternPage.waiting);
    assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, thirty.lit), []);
    await page.goForward();
    await page.waitForFunction(() => document.title.endsWith('page 31') && window.lanternPage.waiting);
    // The page before the help page, and the help page itself, by address.
    await page.goto(server.url + '#page=help');
    await page.waitForFunction(() => document.title.endsWith('help') && window.lanternPage.waiting);
    await page.close();
  });
});

test('a host that serves the program as bytes or has the browser unpack the packed files, and a folder without its slash, still load', async () => {
  // The plain program when the packed one is missing, and when the host has the browser
  // unpack the packed files itself.
  const cases = [[{ types: { '.wasm': 'application/octet-stream' } }, '', { '/lantern.wasm.gz': { status: 404, body: '' } }],
                 [{ gzEncoded: true }, '', {}],
                 [{ under: '/shelf/small/' }, '/shelf/small', {}]];
  for (const [options, address, overrides] of cases) {
    await withSite(async (server) => {
      const url = address ? new URL(address, server.url).href : server.url;
      const page = await h.openBook(browser, url);
      assert.deepEqual(await page.evaluate(() => window.lanternPage.problems), []);
      assert.ok(await page.evaluate(() => window.lanternPage.waiting));
      assert.ok(page.url().includes('/shelf/small/') || !address);
      await page.close();
    }, overrides, options);
  }
});

test('after one visit the book reads offline; a reload fetches nothing unchanged; a new publication is offered', async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url, { serviceWorker: true });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = server.requests.length;
    await page.reload();
    await h.settle(page);
    const fetched = server.requests.slice(before).filter((url) => !/service-worker\.js|site-files\.js/.test(url));
    assert.deepEqual(fetched, []);

    await page.setOfflineMode(true);
    await page.reload();
    await h.settle(page);
    for (let i = 0; i < 73; i++) await h.press(page, ['ArrowDown']);
    await h.press(page, ['Escape']);
    assert.deepEqual(await page.evaluate(() => window.lanternPage.end), { code: 0, consoleText: '' });
    assert.deepEqual(await page.evaluate(() => window.lanternPage.problems), []);
    await page.setOfflineMode(false);

    // Published again with a changed page: the next visit says so and reads the new one whole.
    fs.writeFileSync(path.join(book, '2'), 'mainrect\r\n');
    h.publishSmallBook(work, { keepBook: true });
    await page.goto(server.url + '?page=0');
    await page.waitForFunction(() => window.lanternPage?.newVersion === true, { timeout: 20000 });
    await Promise.all([page.waitForNavigation(), page.click('#reload')]);
    await h.settle(page);
    await h.press(page, ['ArrowDown', 'ArrowDown']);
    const played = await h.playScreen(browser, book, 'Down Down');
    assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, played.lit), []);
    await page.close();
  });
});

test('a return visit shows the first page it kept, of the same publication, before the program draws it', async () => {
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url, { serviceWorker: true });
    await page.evaluate(() => navigator.serviceWorker.ready);
    const key = await page.waitForFunction(() => Object.keys(localStorage).find((name) => name.endsWith(':first-page')),
                                           { timeout: 20000, polling: 50 });
    // The first picture each visit puts on the canvas, as 0/1 a pixel.
    await page.evaluateOnNewDocument(() => {
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
        if (!window.firstPicture) {
          const d = image.data;
          window.firstPicture = Array.from({ length: image.width * image.height }, (_, i) => (d[4 * i] || d[4 * i + 1] || d[4 * i + 2] ? 1 : 0));
        }
        return put.call(this, image, ...rest);
      };
    });
    const visit = async (url) => {
      await page.goto('about:blank');
      await page.goto(url);
      await h.settle(page);
      return page.evaluate(() => ({ kept: window.lanternFirstPageShownAt || 0, program: window.lanternPage.firstPageAt,
                                    shown: window.lanternPage.firstShownAt, picture: window.firstPicture }));
    };
    const again = await visit(server.url);
    assert.ok(again.kept > 0 && again.kept < again.program, `kept page at ${again.kept} ms, program's at ${again.program} ms`);
    assert.equal(again.shown, again.kept);
    const played = await h.playScreen(browser, book, '');
    assert.deepEqual(h.differences(again.picture, played.lit), []);

    // Not for an address that asks for a page, nor for a picture kept from another publication.
    assert.equal((await visit(server.url + '#page=2')).kept, 0);
    await page.evaluate((name) => {
      const kept = JSON.parse(localStorage.getItem(name));
      localStorage.setItem(name, JSON.stringify({ ...kept, site: 'another' }));
    }, await key.jsonValue());
    const other = await visit(server.url);
    assert.equal(other.kept, 0);
    assert.equal(other.shown, other.program);
    await page.close();
  });
});

test('axe finds no violation on the answer panel, the index and the printer panel', async () => {
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  await withSite(async (server) => {
    const page = await h.openBook(browser, server.url, { device: PHONE });
    const check = async (where) => {
      await page.evaluate(axe);
      const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
      assert.deepEqual(violations, [], where);
    };
    await tapMenuItem(page, 5);
    await check('index');
    await tapAnswer(page, '0');
    await tapMenuItem(page, 6);
    await check('printer question');
    await tapAnswer(page, 'Y');
    await check('typed answer');
    for (const answer of ['', '', '', '', '', '']) await typeAnswer(page, answer);
    await tapAnswer(page, '5.25"');
    await check('printed form');
    await page.close();
  });
});
