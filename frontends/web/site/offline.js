// The service worker (service-worker.js) that keeps the book for offline reading, and the
// notice that a new publication of the book is ready.
import { $, lanternPage } from './page-record.js';

// Resolves once the service worker keeps the site (never where there is none).
export function registerOffline() {
  return new Promise((kept) => register(kept));
}

function register(kept) {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  const worker = navigator.serviceWorker;
  let reloading = false;
  worker.addEventListener('controllerchange', () => {
    // Only after the reader asked for the new version: the page then reloads from it.
    if (reloading) location.reload();
  });
  const offer = (registration) => {
    lanternPage.newVersion = true;
    $('new-version').hidden = false;
    $('reload').onclick = () => {
      reloading = true;
      registration.waiting.postMessage('take over');
    };
  };
  worker.register('service-worker.js').then((registration) => {
    if (registration.waiting && worker.controller) offer(registration);
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      installing.addEventListener('statechange', () => {
        if (installing.state === 'installed' && worker.controller) offer(registration);
        if (installing.state === 'activated') {
          lanternPage.offline = true;
          kept();
        }
      });
    });
    if (registration.active) {
      lanternPage.offline = true;
      kept();
    }
  }).catch(() => {});  // a site without site-files.js (not published) is read online only
}
