// The web edition in headless Chromium from a local server: the size of what a reader
// downloads, navigation to the first page painted and a key to the next page painted
// (medians of 20), and on a slow connection (400 kbit/s, 400 ms round trips) the first
// visit's first paint and first page and a second visit's first page (medians of 3). Run
// after scripts/build-web.sh and `npm ci` in tests/web:
//   node bench/web_page_bench.js [SITE] [--screenshot FILE.png] [--slow-only]
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('../tests/web/harness');

const RUNS = 20;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function sizes(site) {
  // Every file of the bundle: the site's files beside its book folder.
  const files = fs.readdirSync(site).filter((name) => fs.statSync(path.join(site, name)).isFile()).sort();
  let raw = 0;
  let gzip = 0;
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    console.log(`${name.padEnd(16)} ${(bytes.length / 1024).toFixed(1).padStart(7)} KB  gzip ${(packed / 1024).toFixed(1).padStart(6)} KB`);
    raw += bytes.length;
    gzip += packed;
  }
  console.log(`${'whole page'.padEnd(16)} ${(raw / 1024).toFixed(1).padStart(7)} KB  gzip ${(gzip / 1024).toFixed(1).padStart(6)} KB (book not counted)`);
}

const SLOW = {
    download: 400 * 1000 / 8,
    upload: 400 * 1000 / 8,
    latency: 400
};
const SLOW_RUNS = 3;

// Navigation start to the first paint of the page (anything drawn) and to the first page
// of the book on the canvas, in a fresh profile (cold) or on the second visit (warm, from
// the service worker's cache when the site has one).
async function slowConnection(browser, url) {
    const cold = {paint: [], page: []};
    const warm = [];
    for (let i = 0; i < SLOW_RUNS; i++) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.setViewport({width: 900, height: 760});
        await page.emulateNetworkConditions(SLOW);
        await page.goto(url);
        await h.settle(page);
        cold.page.push(await page.evaluate(() => window.lanternPage.firstPageAt));
        cold.paint.push(
            await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN));
        await page.evaluate(() => navigator.serviceWorker?.ready);
        await new Promise((resolve) => setTimeout(resolve, 2000));  // the rest of the book cached
        await page.goto('about:blank');
        await page.goto(url);
        await h.settle(page);
        warm.push(await page.evaluate(() => window.lanternPage.firstPageAt));
        await context.close();
    }
    const show = (values) =>
        `median ${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)})`;
    console.log(`slow connection, first visit, first paint: ${show(cold.paint)}`);
    console.log(`slow connection, first visit, first page: ${show(cold.page)}`);
    console.log(`slow connection, second visit, first page: ${show(warm)}`);
}

async function main() {
  const args = process.argv.slice(2);
  const slowOnly = args.includes('--slow-only');
  if (slowOnly) args.splice(args.indexOf('--slow-only'), 1);
  const shotAt = args.indexOf('--screenshot');
  const screenshot = shotAt >= 0 ? args.splice(shotAt, 2)[1] : null;
  const site = args[0] || h.SITE;
  sizes(site);
  const server = await h.serve(site);
  const browser = await h.launchBrowser();
  try {
      await slowConnection(browser, server.url);
      if (slowOnly) return;
      const page = await browser.newPage();
      await page.setViewport({width: 900, height: 760});
      // Navigation start to the first page on the canvas, the program waiting for a key.
      const firstPage = [];
      for (let i = 0; i < RUNS; i++) {
          await page.goto(server.url);
          await h.settle(page);
          firstPage.push(await page.evaluate(() => window.lanternPage.firstPageAt));
    }
    // A key to the next page painted, page after page.
    const keyToPage = [];
    for (let i = 0; i < RUNS; i++) {
      await page.keyboard.press(i % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
      await h.settle(page);
      keyToPage.push(await page.evaluate(() => window.lanternPage.lastPaintAt - window.lanternPage.lastKeyAt));
    }
    console.log(`navigation to first page painted: median ${median(firstPage).toFixed(0)} ms ` +
                `(${Math.min(...firstPage).toFixed(0)}-${Math.max(...firstPage).toFixed(0)})`);
    console.log(`key to next page painted: median ${median(keyToPage).toFixed(1)} ms ` +
                `(${Math.min(...keyToPage).toFixed(1)}-${Math.max(...keyToPage).toFixed(1)})`);
    if (screenshot) {
      await page.goto(server.url);
      await h.settle(page);
      await page.click('#text-toggle');
      await (await page.$('main')).screenshot({ path: screenshot });
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
