// What the browser tests share: a static server for a site folder on 127.0.0.1, Debian's
// Chromium driven headless with puppeteer-core, and `lantern` of the native build.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '../..');
const LANTERN = process.env.LANTERN || path.join(ROOT, process.env.LANTERN_NATIVE_BUILD || 'build', 'app/lantern');
const SITE = process.env.LANTERN_SITE || path.join(ROOT, 'build-web/site');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// The types a host that compresses sends compressed (the book's pages have none).
const COMPRESSED = /^(text\/|application\/(wasm|json|javascript|manifest\+json))/;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                '.json': 'application/json', '.png': 'image/png',
                '.webmanifest': 'application/manifest+json' };

// Serves folder; requests are kept inside it. overrides maps a URL path to a status and
// body; under is a folder of the server the site lies in ('/shelf/guide/'); types replaces
// the content type of file names' ends ({ '.wasm': 'application/octet-stream' }), and a
// folder asked for without its slash gets its index.html, as some hosts do. requests
// lists the paths asked for. With gzip, files of the types a host compresses are sent
// compressed to a browser that accepts it; with gzEncoded, .gz files are sent marked as
// gzip-encoded, as some hosts do, so that the browser unpacks them.
function serve(siteFolder, overrides = {}, { under = '/', types = {}, gzip = false, gzEncoded = false } = {}) {
  const folder = path.resolve(siteFolder);
  const requests = [];
  const server = http.createServer((request, response) => {
    let url = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests.push(url);
    if (url + '/' === under) url = under;
    if (!url.startsWith(under)) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    url = '/' + url.slice(under.length);
    if (overrides[url]) {
      const { status, body } = overrides[url];
      response.writeHead(status, { 'Content-Type': TYPES[path.extname(url)] || 'application/octet-stream' });
      response.end(body);
      return;
    }
    const file = path.join(folder, url.endsWith('/') ? url + 'index.html' : url);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end('not found');
      return;
    }
    const type = types[path.extname(file)] || TYPES[path.extname(file)] || 'application/octet-stream';
    if (gzip && COMPRESSED.test(type) && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      response.writeHead(200, { 'Content-Type': type, 'Content-Encoding': 'gzip' });
      response.end(zlib.gzipSync(fs.readFileSync(file), { level: 6 }));
      return;
    }
    response.writeHead(200, { 'Content-Type': type, ...(gzEncoded && file.endsWith('.gz') ? { 'Content-Encoding': 'gzip' } : {}) });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}${under}`, requests,
              close: () => { server.closeAllConnections(); return new Promise((r) => server.close(r)); } });
  }));
}

// A small book published with `lantern publish` into work/site: empty pages "0" ... "72",
// "help" and "goto", page 1 drawing the main frame; with keepBook the book as it is now.
// Gives the site's and the book's folders.
function publishSmallBook(work, { keepBook = false } = {}) {
  const book = path.join(work, 'small');
  const site = path.join(work, 'site');
  fs.mkdirSync(book, { recursive: true });
  if (!keepBook) {
    for (let page = 0; page <= 72; page++) fs.writeFileSync(path.join(book, String(page)), '');
    fs.writeFileSync(path.join(book, 'help'), '');
    fs.writeFileSync(path.join(book, 'goto'), '');
    fs.writeFileSync(path.join(book, '1'), 'mainrect\r\n');
  }
  const said = execFileSync(LANTERN, ['publish', book, '-o', site, '--bundle', path.join(ROOT, 'build-web/cross/web')],
                            { encoding: 'utf8' });
  return { book, site, said };
}

// Runs run(url) with the site served (serve's overrides), and stops the server after it.
async function withServer(siteFolder, overrides, run) {
  const server = await serve(siteFolder, overrides);
  try {
    await run(server.url);
  } finally {
    await server.close();
  }
}

async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// A new tab; its requests pass the site's service worker unless serviceWorker is set, so
// that each test meets the server as a first visit does.
async function newPage(browser, { serviceWorker = false } = {}) {
  const page = await browser.newPage();
  if (!serviceWorker) await page.setBypassServiceWorker(true);
  return page;
}

// Opens the site and waits for the first page on the canvas.
async function openBook(browser, url, { device = null, serviceWorker = false } = {}) {
  const page = await newPage(browser, { serviceWorker });
  if (device) await page.emulate(device);
  else await page.setViewport({ width: 900, height: 760 });
  await page.goto(url);
  await page.waitForFunction(() => window.lanternPage && (window.lanternPage.waiting || window.lanternPage.end ||
                                                         window.lanternPage.problems.length > 0),
                              { polling: 10 });
  return page;
}

// Waits until the program waits for a key again (or has ended) after what was sent.
async function settle(page) {
  // The page's scripts may run after the page has loaded (index.html adds them once fetched).
  await page.waitForFunction(() => window.lanternPage && (window.lanternPage.waiting || window.lanternPage.end),
                              { timeout: 30000, polling: 10 });
}

const KEY_NAMES = { enter: 'Enter', esc: 'Escape', up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft',
                    right: 'ArrowRight', space: 'Space', backspace: 'Backspace', ctrlbreak: ['Control', 'Pause'] };

// The keys of a `lantern play --keys` script as puppeteer names them.
function browserKeys(script) {
  const keys = [];
  for (const token of script.match(/"[^"]*"|\S+/g)) {
    if (token.startsWith('"')) keys.push(...token.slice(1, -1));
    else keys.push(KEY_NAMES[token.toLowerCase()] || token);
  }
  return keys;
}

// Keys as puppeteer names them (a list is a chord), sent one by one, each after the
// program waits for a key; with typedAhead all at once.
async function press(page, keys, { typedAhead = false } = {}) {
  for (const key of keys) {
    if (!typedAhead) await settle(page);
    if (Array.isArray(key)) {
      for (const k of key.slice(0, -1)) await page.keyboard.down(k);
      await page.keyboard.press(key[key.length - 1]);
      for (const k of key.slice(0, -1).reverse()) await page.keyboard.up(k);
    } else {
      await page.keyboard.press(key);
    }
  }
  await settle(page);
}

// The canvas as 0/1 per pixel and the lit colour, read back from the page.
async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const lit = [];
    let colour = null;
    for (let i = 0; i < data.length; i += 4) {
      const on = data[i] || data[i + 1] || data[i + 2];
      lit.push(on ? 1 : 0);
      if (on && !colour) colour = [data[i], data[i + 1], data[i + 2]];
    }
    return { lit, colour };
  });
}

// The picture `lantern play --screen` writes for keys, read the same way by the browser.
async function playScreen(browser, book, keys, extra = {}) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'lantern-play-'));
  try {
    for (const name of fs.readdirSync(book)) fs.copyFileSync(path.join(book, name), path.join(work, name));
    for (const [name, bytes] of Object.entries(extra.files || {})) fs.writeFileSync(path.join(work, name), bytes);
    const result = { stdout: '', code: 0 };
    for (const run of [].concat(extra.firstRun ? [extra.firstRun] : [], [keys])) {
      try {
        result.stdout = execFileSync(LANTERN, ['play', '--keys', run, '--screen', 'screen.png',
                                               ...(extra.trace ? ['--trace', 'trace.txt'] : [])],
                                     { cwd: work, encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe'] });
        result.code = 0;
      } catch (error) {
        result.stdout = error.stdout;
        result.code = error.status;
      }
    }
    const png = fs.readFileSync(path.join(work, 'screen.png')).toString('base64');
    const page = await browser.newPage();
    const picture = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const lit = [];
      for (let i = 0; i < pixels.length; i += 4) lit.push(pixels[i] || pixels[i + 1] || pixels[i + 2] ? 1 : 0);
      return { lit, width: image.width, height: image.height };
    }, png);
    await page.close();
    const read = (name) => (fs.existsSync(path.join(work, name)) ? fs.readFileSync(path.join(work, name), 'latin1') : null);
    return { ...picture, ...result, lpt1: read('LPT1'), trace: read('trace.txt') };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// Where two pictures differ, as "x,y" of the first few pixels.
function differences(a, b, width = 640, most = 5) {
  const found = [];
  for (let i = 0; i < Math.max(a.length, b.length) && found.length < most; i++) {
    if (a[i] !== b[i]) found.push(`${i % width},${Math.floor(i / width)}`);
  }
  return found;
}

module.exports = { ROOT, LANTERN, SITE, serve, withServer, publishSmallBook, launchBrowser, newPage, openBook, settle, press, browserKeys, canvasPixels, playScreen, differences };
