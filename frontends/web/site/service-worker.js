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

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    // Past the browser's own cache: the files as the server has them now.
    cache.addAll(['./', ...self.lanternSite.files].map((name) => new Request(name, { cache: 'reload' })))));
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

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin || !url.pathname.startsWith(SCOPE)) return;
  // The page itself under any address of the folder (?page=30, index.html).
  const page = event.request.mode === 'navigate' ? './' : event.request;
  event.respondWith((async () => {
    const kept = await (opened ||= caches.open(CACHE)).then((cache) => cache.match(page, { ignoreSearch: true }));
    return kept || fetch(event.request);
  })());
});
