// Keeps the whole book and the program for reading offline: every file of the site
// (site-files.js, which `lantern publish` writes, lists them with a version made from their
// content) is cached under that version on installation, and served from that cache alone,
// so a page is never a mix of two publications. A new publication installs beside the old
// one and takes over when the reader asks (the page's "new version" notice) or at the next
// visit; the old cache then goes.
/* eslint-env serviceworker */
importScripts('site-files.js');

const SCOPE = new URL(self.registration.scope).pathname;
const PREFIX = `lantern:${SCOPE}:`;
const CACHE = PREFIX + self.lanternSite.version;
let opened = null;  // the cache, opened at the first request the worker answers

// A file the site has packed too (NAME.gz: the viewer and the scripts) is kept unpacked
// under its own name, as the page asks for it from here, made from the packed copy: the
// smaller download.
const TYPES = { '.wasm': 'application/wasm', '.js': 'text/javascript' };

async function keepUnpacked(cache, name) {
  const response = await fetch(new Request(name + '.gz', { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}.gz: HTTP ${response.status}`);
  let bytes = new Uint8Array(await response.arrayBuffer());
  // A host that marks a .gz file as encoded has the browser unpack it already.
  if (bytes[0] === 0x1f && bytes[1] === 0x8b) {
    bytes = await new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
  }
  const type = TYPES[/\.[a-z]+$/.exec(name)?.[0]] || 'application/octet-stream';
  await cache.put(name, new Response(bytes, { headers: { 'Content-Type': type } }));
}

self.addEventListener('install', (event) => {
  const files = self.lanternSite.files;
  const canUnpack = typeof DecompressionStream === 'function';
  const packed = files.filter((name) => canUnpack && files.includes(name + '.gz'));
  const plain = files.filter((name) => !name.endsWith('.gz') && !packed.includes(name));
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all([
    // Past the browser's own cache: the files as the server has them now.
    cache.addAll(['./', ...plain].map((name) => new Request(name, { cache: 'reload' }))),
    ...packed.map((name) => keepUnpacked(cache, name)),
  ])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

// The page names the publication it comes from (<html data-site="VERSION">): the picture of
// the first page it keeps (first-page.js) is shown only by a page of the same publication.
async function namingTheSite(page) {
  const html = (await page.text()).replace(/<html\b/, `<html data-site="${self.lanternSite.version}"`);
  return new Response(html, { status: page.status, statusText: page.statusText, headers: page.headers });
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(SCOPE)) return;
  // The page itself under any address of the folder (?page=30, index.html); any other file
  // by its exact address (matching while ignoring the query reads every entry of the cache).
  const navigate = event.request.mode === 'navigate';
  event.respondWith((async () => {
    const kept = await (opened ||= caches.open(CACHE)).then((cache) => cache.match(navigate ? './' : event.request));
    if (kept && navigate) return namingTheSite(kept);
    return kept || fetch(event.request);
  })());
});
