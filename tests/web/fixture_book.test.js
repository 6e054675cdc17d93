// A small book published with `lantern publish` and served as a static site: the order
// form's text screen and print-out, the siren's tones, and what the page says about bad
// input, each against `lantern play` on the same book.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after, test } = require('node:test');
const h = require('./harness');

let work;
let book;
let site;
let browser;
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-web-'));
  let said;
  ({ book, site, said } = h.publishSmallBook(work));
  assert.match(said, /python3 -m http\.server -d /);
  browser = await h.launchBrowser();
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const withSite = (overrides, run) => h.withServer(site, overrides, run);

const ORDER_KEYS = 'Right Right Right Enter 0 Right Enter y "Jo" Enter "1 Road" Enter "Town" Enter Enter Enter Enter';

test('the published manifest names the pages in order', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'book/manifest.json'), 'utf8'));
  assert.equal(manifest.title, 'small');
  assert.deepEqual(manifest.pages.slice(0, 3), ['0', '1', '2']);
  assert.deepEqual(manifest.pages.slice(-2), ['goto', 'help']);
});

test('the order form: its text screen as play shows it (cursor cell aside), its lines printed as LPT1', async () => {
  await withSite({}, async (url) => {
    const page = await h.openBook(browser, url);
    await h.press(page, h.browserKeys(ORDER_KEYS));
    const shown = await h.canvasPixels(page);
    const played = await h.playScreen(browser, book, ORDER_KEYS);
    // The cursor blinks in the page: differences may only lie in one 8x8 cell.
    const cells = new Set(h.differences(shown.lit, played.lit, 640, Infinity).map((xy) => {
      const [x, y] = xy.split(',').map(Number);
      return `${x >> 3},${y >> 3}`;
    }));
    assert.ok(cells.size <= 1, [...cells].join(' '));
    await h.press(page, h.browserKeys('3 Esc'));
    const all = await h.playScreen(browser, book, `${ORDER_KEYS} 3 Esc`);
    const printed = await page.evaluate(() => window.lanternPage.printed);
    assert.equal(printed.length, 41);
    assert.equal(printed.map((line) => line + '\r\n').join(''), all.lpt1);
    assert.equal(await page.$eval('#printer', (e) => e.hidden), false);
    await page.close();
  });
});

test("the siren's tones are the ones play traces, in order", async () => {
  await withSite({}, async (url) => {
    const page = await h.openBook(browser, url);
    const keys = 'Right Right Right Right Enter';
    await h.press(page, h.browserKeys(keys));
    const tones = await page.evaluate(() => window.lanternPage.tones);
    const played = await h.playScreen(browser, book, keys, { trace: true });
    const traced = [];
    for (const line of played.trace.split('\n')) {
      const sound = /^sound (\d+)$/.exec(line);
      if (sound && Number(sound[1]) >= 19) traced.push(Number(sound[1]));
      if (line === 'nosound') traced.push(0);
    }
    assert.ok(traced.length > 2000);
    assert.deepEqual(tones, traced);
    await page.close();
  });
});

test('a missing or malformed manifest is said in words', async () => {
  const cases = [
    [{ '/book/manifest.json': { status: 404, body: '' } }, /manifest .* could not be loaded: HTTP 404/],
    [{ '/book/manifest.json': { status: 200, body: '{"pages": [' } }, /manifest .* is not valid JSON/],
    [{ '/book/manifest.json': { status: 200, body: '{"pages": ["../x"]}' } }, /has no "pages" list of file names/],
  ];
  for (const [overrides, said] of cases) {
    await withSite(overrides, async (url) => {
      const page = await h.openBook(browser, url);
      assert.match(await page.$eval('#status', (e) => e.textContent), said);
      await page.close();
    });
  }
});

test('a page that fails to load is said, and the viewer reports it as natively', async () => {
  await withSite({ '/book/goto': { status: 500, body: '' } }, async (url) => {
    const page = await h.openBook(browser, url);
    // Pages load side by side: the first page may be shown before the failing one answers.
    await page.waitForFunction(() => window.lanternPage?.problems.length > 0, { polling: 10 });
    assert.match(await page.$eval('#status', (e) => e.textContent), /The page "goto" could not be loaded \(HTTP 500\)/);
    const keys = 'Right Right Right Enter';
    await h.press(page, h.browserKeys(keys));
    assert.deepEqual(await page.evaluate(() => window.lanternPage.end),
                     { code: 2, consoleText: 'Runtime error 002 at 0000:0000.' });
    // Under the report, on the screen, the line that names the page and its file; the
    // screen's top rows, where both stand, are in view at 1000x700 without scrolling.
    await page.waitForFunction(() => /no file book\/goto/.test(window.lanternPage.text), { polling: 10 });
    const text = await page.evaluate(() => window.lanternPage.text);
    assert.match(text, /Runtime error 002 at 0000:0000\.\s*\n\s*the book has no index page "goto": there is no file book\/goto/);
    await page.setViewport({ width: 1000, height: 700 });
    const box = await page.$eval('#screen', (e) => { const r = e.getBoundingClientRect(); return { top: r.top, height: r.height }; });
    assert.ok(box.top + box.height * 3 / 25 <= 700, `the report's rows lie below the fold: ${JSON.stringify(box)}`);
    await page.close();
  });
});

test("a bookmark the browser's storage refuses shows the write-protected message", async () => {
  await withSite({}, async (url) => {
    const page = await h.newPage(browser);
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    });
    await page.goto(url);
    await h.settle(page);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => /write-protected/.test(window.lanternPage.text));
    assert.match(await page.$eval('#status', (e) => e.textContent), /"resume" could not be kept .*QuotaExceededError/);
    await page.close();
  });
});
