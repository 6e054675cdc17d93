// A book of five pages with a book file of its own, published and served: the page takes
// its title, heading and language from it, the viewer its layout (Down stays on the last
// page, the index's own digits, item 7 the siren), each against `lantern play` on the same
// book, from the manifest publish wrote; a layout that is not a book's ends the run with
// its fault before any page.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after, test } = require('node:test');
const h = require('./harness');

const FIVE = path.join(h.ROOT, 'tests/fixtures/five_pages');
let work;
let site;
let browser;
before(async () => {
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-web-book-file-'));
  site = path.join(work, 'site');
  execFileSync(h.LANTERN, ['publish', FIVE, '-o', site, '--bundle', path.join(h.ROOT, 'build-web/cross/web')],
               { encoding: 'utf8' });
  browser = await h.launchBrowser();
});
after(async () => {
  await browser?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

const withSite = (overrides, run) => h.withServer(site, overrides, run);

test('the title, heading and language are the book file\'s', async () => {
  await withSite({}, async (url) => {
    const page = await h.openBook(browser, url);
    assert.equal(await page.title(), 'Five pages: page 0');
    assert.equal(await page.$eval('#title', (e) => e.textContent), 'Five pages');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
    await page.close();
  });
});

test('the layout is the book file\'s, as play shows it', async () => {
  await withSite({}, async (url) => {
    const page = await h.openBook(browser, url);
    // Down five times stays on page 4; GOTO and this book's "0" open page 2; item 7 is the siren.
    for (const keys of ['Down Down Down Down Down', 'Right Right Right Enter 0', 'Right Enter']) {
      await h.press(page, h.browserKeys(keys));
    }
    const all = 'Down Down Down Down Down Right Right Right Enter 0 Right Enter';
    const shown = await h.canvasPixels(page);
    const played = await h.playScreen(browser, FIVE, all, { trace: true });
    assert.deepEqual(h.differences(shown.lit, played.lit), []);
    assert.equal(await page.evaluate(() => window.lanternPage.printed.length), 0);
    assert.ok((await page.evaluate(() => window.lanternPage.tones.length)) > 1000, 'the siren sounded');
    await page.close();
  });
});

test('a manifest whose layout is not a book\'s ends the run with its fault and exit code 1', async () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(site, 'book/manifest.json'), 'utf8'));
  for (const [layout, fault] of [
    [{ ...manifest.layout, index: [['0', 9]] }, /^book\/manifest\.json: an index digit .* opens no page/],
    [{ ...manifest.layout, last_page: 'four' }, /^book\/manifest\.json: the layout is not a list of pages/],
  ]) {
    const overrides = { '/book/manifest.json': { status: 200, body: JSON.stringify({ ...manifest, layout }) } };
    await withSite(overrides, async (url) => {
      const page = await h.openBook(browser, url);
      await page.waitForFunction(() => window.lanternPage.end, { polling: 10 });
      const end = await page.evaluate(() => window.lanternPage.end);
      assert.equal(end.code, 1);
      assert.match(end.consoleText, fault);
      await page.close();
    });
  }
});
