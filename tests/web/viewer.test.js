// The bundled book in headless Chromium against `lantern play` on the same keys: the
// canvas shows exactly the picture play writes, and the page's text layer its words.
'use strict';
const assert = require('node:assert/strict');
const { before, after, test } = require('node:test');
const path = require('node:path');
const { KnownDevices } = require('puppeteer-core');
const h = require('./harness');

const BOOK = path.join(h.ROOT, 'book');
let server;
let browser;
before(async () => {
  server = await h.serve(h.SITE);
  browser = await h.launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const CASES = [
  { name: 'paging', keys: 'Down Down Enter Up' },
  { name: 'letters for keys', keys: 'p p h' },
  { name: 'arrows in the menu', keys: 'Right Right Left' },
  { name: 'help page', keys: 'Down F1' },
  { name: 'colour dialog', keys: 'Right Right Right Right Right Enter' },
  { name: 'typed-ahead burst', keys: 'Down Down Down Up Enter Right', typedAhead: true },
];

for (const { name, keys, typedAhead } of CASES) {
  test(`canvas equals play --screen: ${name}`, async () => {
    const page = await h.openBook(browser, server.url);
    await h.press(page, h.browserKeys(keys), { typedAhead });
    const shown = await h.canvasPixels(page);
    const played = await h.playScreen(browser, BOOK, keys);
    assert.deepEqual(h.differences(shown.lit, played.lit), []);
    await page.close();
  });
}

test('keys pressed while the viewer still loads are typed once it starts', async () => {
  const page = await h.newPage(browser);
  await page.setRequestInterception(true);
  let releaseViewer;
  const held = new Promise((resolve) => { releaseViewer = resolve; });
  page.on('request', (request) => {
    if (/\/lantern\.wasm(\.gz)?$/.test(request.url())) held.then(() => request.continue());
    else request.continue();
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.lanternPage?.started, { polling: 10 });
  for (const key of h.browserKeys('Down Down')) await page.keyboard.press(key);
  assert.equal(await page.evaluate(() => window.lanternPage.paints), 0);
  releaseViewer();
  await h.settle(page);
  const played = await h.playScreen(browser, BOOK, 'Down Down');
  assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, played.lit), []);
  await page.close();
});

test('a tap on a menu item selects and starts it; the Esc button is Esc', async () => {
  const page = await h.openBook(browser, server.url);
  await h.settle(page);
  const box = await (await page.$('#screen')).boundingBox();
  // COLOR, the last item, in the menu bar's rows.
  await page.mouse.click(box.x + box.width * 600 / 640, box.y + box.height * 193 / 200);
  await h.settle(page);
  const shown = await h.canvasPixels(page);
  const played = await h.playScreen(browser, BOOK, 'Right Right Right Right Right Enter');
  assert.deepEqual(h.differences(shown.lit, played.lit), []);
  await page.click('#esc-key');
  await h.settle(page);
  const closed = await h.playScreen(browser, BOOK, 'Right Right Right Right Right Enter Esc');
  assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, closed.lit), []);
  await page.close();
});

// The bundled index draws its lines 13 rows apart, line 1's words at rows 44 to 51 and
// columns 150 to 545, its digit in a box at column 123.
const INDEX_TAPS = [
  { name: 'a tap on the words of line 3', device: 'touch', x: 400, y: 74, typed: '3' },
  { name: 'a click between lines 1 and 2, nearer 2, on its digit', device: 'mouse', x: 127, y: 55, typed: '2' },
  { name: 'a tap right of the lines', device: 'touch', x: 620, y: 74, typed: null },
];

for (const { name, device, x, y, typed } of INDEX_TAPS) {
  test(`the index's lines on the canvas: ${name}`, async () => {
    const page = await h.openBook(browser, server.url, { device: device === 'touch' ? KnownDevices['Pixel 5'] : null });
    const box = await (await page.$('#screen')).boundingBox();
    const at = (px, py) => [box.x + box.width * px / 640, box.y + box.height * py / 200];
    const click = device === 'touch' ? (p) => page.touchscreen.tap(...p) : (p) => page.mouse.click(...p);
    await click(at(410, 193));  // GOTO
    await h.settle(page);
    await click(at(x, y));
    await h.settle(page);
    const played = await h.playScreen(browser, BOOK, `Right Right Right Enter${typed ? ` ${typed}` : ''}`);
    assert.deepEqual(h.differences((await h.canvasPixels(page)).lit, played.lit), []);
    if (!typed) assert.equal(await page.evaluate(() => window.lanternPage.waitsIn), 'goto');
    await page.close();
  });
}

test('the text layer holds the words of the page, and the Text button shows it', async () => {
  const page = await h.openBook(browser, server.url);
  await h.press(page, ['ArrowDown', 'ArrowDown']);
  const text = await page.$eval('#page-text', (e) => e.textContent);
  assert.match(text, /Enter\nstarts the item that\nis lit in the menu/);
  assert.match(text, /HELP BACK NEXT RESUME QUIT GOTO SOUND COLOR/);
  await page.waitForFunction(() => /starts the item/.test(document.getElementById('said').textContent));
  await page.click('#text-toggle');
  assert.ok(await page.$eval('#page-text', (e) => e.getBoundingClientRect().height > 100));
  await page.close();
});

test('Esc keeps the bookmark: after a reload RESUME shows the page a second play run shows', async () => {
  const page = await h.openBook(browser, server.url);
  await h.press(page, h.browserKeys('Down Down Down Esc'));
  assert.deepEqual(await page.evaluate(() => window.lanternPage.end), { code: 0, consoleText: '' });
  assert.match(await page.$eval('#end', (e) => e.textContent), /exit code 0/);
  await page.reload();
  await h.settle(page);
  await h.press(page, h.browserKeys('Right Enter'));
  const shown = await h.canvasPixels(page);
  const played = await h.playScreen(browser, BOOK, 'Right Enter', { firstRun: 'Down Down Down Esc' });
  assert.deepEqual(h.differences(shown.lit, played.lit), []);
  await page.close();
});

test('Ctrl+Pause ends the program with 255 and ^C', async () => {
  const page = await h.openBook(browser, server.url);
  await h.press(page, ['ArrowDown', ['Control', 'Pause']]);
  assert.deepEqual(await page.evaluate(() => window.lanternPage.end), { code: 255, consoleText: '^C' });
  assert.match(await page.$eval('#end', (e) => e.textContent), /exit code 255: \^C/);
  await page.close();
});
