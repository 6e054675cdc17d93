// A return visit shows the book's first page at once. The first page the program drew is
// kept in the browser's storage with the publication it came from (the version the service
// worker caches it under); index.html draws it while the program starts, when the service
// worker serves that same publication (it names it in <html data-site>) and the address asks
// for no page. The program then draws the page itself over it, pixel for pixel the same.
import { lanternPage } from './page-record.js';

// index.html reads the same key.
const KEY = `lantern:${location.pathname}:first-page`;

function packed(bits) {
  const bytes = new Uint8Array(Math.ceil(bits.length / 8));
  for (let i = 0; i < bits.length; i++) if (bits[i]) bytes[i >> 3] |= 0x80 >> (i & 7);
  let text = '';
  for (let at = 0; at < bytes.length; at += 0x2000) text += String.fromCharCode(...bytes.subarray(at, at + 0x2000));
  return btoa(text);
}

// The publication this page came from: named by the service worker that served it, or on a
// first visit the one it has just cached (its list of the site's files says which).
async function siteVersion(offline) {
  const named = document.documentElement.dataset.site;
  if (named) return named;
  await offline;
  const response = await fetch('site-files.js');
  return /"version":\s*"([0-9a-f]+)"/.exec(await response.text())?.[1] ?? null;
}

// Called when the program first waits for a key: the screen then shows the first page.
// offline resolves once the service worker keeps the site.
export function keepFirstPage(screen, startedWithoutAddress, offline) {
  if (!startedWithoutAddress || !screen.frame.length) return;
  const picture = { width: screen.canvas.width, height: screen.canvas.height, rgb: screen.rgb, bits: packed(screen.frame) };
  siteVersion(offline).then((site) => {
    if (!site) return;
    const text = JSON.stringify({ site, ...picture });
    if (localStorage.getItem(KEY) !== text) localStorage.setItem(KEY, text);
  }).catch(() => {});  // no storage, or the site is not published for offline reading
}

// When the reader saw the first page: index.html's picture, else the program's own.
export function firstPageShown() {
  if (!lanternPage.firstShownAt) lanternPage.firstShownAt = window.lanternFirstPageShownAt || lanternPage.lastPaintAt;
}
