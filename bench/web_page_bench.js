// The web edition in headless Chromium from a local server: the size of what a reader
// downloads, navigation to the first page painted and a key to the next page painted
// (medians of 20; a return visit shows the first page it kept at once, and then the
// program draws it: both are measured), and on a slow connection (400 kbit/s, 400 ms round trips) the first
// visit's first paint and first page and a second visit's first page (medians of 3). Run
// after scripts/build-web.sh and `npm ci` in tests/web:
//   node bench/web_page_bench.js [SITE...] [--runs N] [--gzip] [--screenshot FILE.png] [--slow-only]
// Several sites (a build before and after a change) are measured side by side: each
// measurement is taken of every site in turn, so that the machine's load falls on all of
// them alike. --gzip serves text and the viewer compressed, as a host that compresses does.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const h = require('../tests/web/harness');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function show(values) {
  return `median ${median(values).toFixed(0)} ms (${Math.min(...values).toFixed(0)}-${Math.max(...values).toFixed(0)})`;
}

// What a first visit downloads before the first page: every file beside the book folder,
// packed (NAME.gz) where the site has it packed, except what the page fetches only later
// (the service worker's list, the icons), and the manifest and first page of the book.
function sizes(site) {
  const later = /^(service-worker\.js|site-files\.js|icon-\d+\.png|manifest\.webmanifest)$|\.gz$/;
  const has = (name) => fs.existsSync(path.join(site, name));
  const files = fs.readdirSync(site).filter((name) => fs.statSync(path.join(site, name)).isFile() && !later.test(name))
    .map((name) => (has(name + '.gz') ? name + '.gz' : name)).sort().concat(['book/manifest.json', 'book/0']);
  let raw = 0;
  let gzip = 0;
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzip += name.endsWith('.gz') ? bytes.length : zlib.gzipSync(bytes, { level: 9 }).length;
  }
  const viewer = has('lantern.wasm.gz') ? 'lantern.wasm.gz' : 'lantern.wasm';
  const wasm = fs.statSync(path.join(site, viewer)).size;
  console.log(`${site}: before the first page ${files.length} files, ${(raw / 1024).toFixed(1)} KB ` +
              `(all compressed ${(gzip / 1024).toFixed(1)} KB), of which ${viewer} ${(wasm / 1024).toFixed(1)} KB`);
}

const SLOW = { download: 400 * 1000 / 8, upload: 400 * 1000 / 8, latency: 400 };

// Navigation start to the first paint of the page (anything drawn) and to the first page
// of the book on the canvas, in a fresh profile (cold), then on the second visit (warm,
// from the service worker's cache when the site has one).
async function visit(browser, url, network, hasWorker) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 900, height: 760 });
    if (network) await page.emulateNetworkConditions(network);
    await page.goto(url);
    await h.settle(page);
    const cold = await page.evaluate(() => ({
      page: window.lanternPage.firstPageAt,
      paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
    }));
    // The rest of the book fetched and the service worker's cache filled.
    if (hasWorker) await page.waitForFunction(() => window.lanternPage.offline === true, { timeout: 120000, polling: 50 });
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
    await page.goto('about:blank');
    await page.goto(url);
    await h.settle(page);
    const warm = await page.evaluate(() => ({ ready: window.lanternPage.firstPageAt, shown: window.lanternPage.firstShownAt ?? window.lanternPage.firstPageAt }));
    return { ...cold, warm: warm.ready, warmShown: warm.shown };
  } finally {
    await context.close();
  }
}

async function main() {
  const args = process.argv.slice(2);
  const option = (name, takesValue) => {
    const at = args.indexOf(name);
    if (at < 0) return null;
    return takesValue ? args.splice(at, 2)[1] : args.splice(at, 1)[0];
  };
  const slowOnly = option('--slow-only') !== null;
  const gzip = option('--gzip') !== null;
  const screenshot = option('--screenshot', true);
  const runs = Number(option('--runs', true) || 20);
  const sites = args.length ? args : [h.SITE];
  for (const site of sites) sizes(site);
  const workers = sites.map((site) => fs.existsSync(path.join(site, 'service-worker.js')));
  const servers = await Promise.all(sites.map((site) => h.serve(site, {}, { gzip })));
  const browser = await h.launchBrowser();
  const each = async (measure) => {
    const results = sites.map(() => []);
    for (let run = 0; run < runs; run++) {
      for (let i = 0; i < sites.length; i++) results[i].push(await measure(servers[i].url, i, run));
    }
    return results;
  };
  try {
    const slowRuns = Math.min(runs, 3);
    const slow = [];
    for (let run = 0; run < slowRuns; run++) {
      for (let i = 0; i < sites.length; i++) (slow[i] ||= []).push(await visit(browser, servers[i].url, SLOW, workers[i]));
    }
    sites.forEach((site, i) => {
      console.log(`${site}: slow connection${gzip ? ' (gzip)' : ''}, first visit, first paint ${show(slow[i].map((v) => v.paint))}`);
      console.log(`${site}: slow connection${gzip ? ' (gzip)' : ''}, first visit, first page ${show(slow[i].map((v) => v.page))}`);
      console.log(`${site}: slow connection${gzip ? ' (gzip)' : ''}, second visit, first page shown ${show(slow[i].map((v) => v.warmShown))}`);
      console.log(`${site}: slow connection${gzip ? ' (gzip)' : ''}, second visit, first page drawn by the program ${show(slow[i].map((v) => v.warm))}`);
    });
    if (slowOnly) return;
    // Local: a first visit in a fresh profile and the visit after it, and then the page
    // opened again and again in one tab (from the service worker's cache when there is one).
    const fresh = await each((url, i) => visit(browser, url, null, workers[i]));
    const tabs = await Promise.all(sites.map(async () => {
      const page = await browser.newPage();
      await page.setViewport({ width: 900, height: 760 });
      return page;
    }));
    const again = await each(async (url, i) => {
      await tabs[i].goto(url);
      await h.settle(tabs[i]);
      return tabs[i].evaluate(() => [window.lanternPage.firstShownAt ?? window.lanternPage.firstPageAt, window.lanternPage.firstPageAt]);
    });
    // A key to the next page painted, page after page.
    const keys = await each(async (url, i, run) => {
      const page = tabs[i];
      await page.keyboard.press(run % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
      await h.settle(page);
      return page.evaluate(() => window.lanternPage.lastPaintAt - window.lanternPage.lastKeyAt);
    });
    sites.forEach((site, i) => {
      console.log(`${site}: local, first visit, navigation to first page painted: ${show(fresh[i].map((v) => v.page))}`);
      console.log(`${site}: local, second visit, navigation to first page shown: ${show(fresh[i].map((v) => v.warmShown))}`);
      console.log(`${site}: local, second visit, navigation to first page drawn by the program: ${show(fresh[i].map((v) => v.warm))}`);
      console.log(`${site}: local, one tab again and again, navigation to first page shown: ${show(again[i].map((v) => v[0]))}, ` +
                  `drawn by the program: ${show(again[i].map((v) => v[1]))}`);
      console.log(`${site}: key to next page painted: median ${median(keys[i]).toFixed(1)} ms ` +
                  `(${Math.min(...keys[i]).toFixed(1)}-${Math.max(...keys[i]).toFixed(1)})`);
    });
    if (screenshot) {
      const page = tabs[0];
      await page.goto(servers[0].url);
      await h.settle(page);
      await page.click('#text-toggle');
      await (await page.$('main')).screenshot({ path: screenshot });
    }
  } finally {
    await browser.close();
    await Promise.all(servers.map((server) => server.close()));
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
