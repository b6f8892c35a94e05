// The site's service worker: every file of one build, kept in a cache named
// after that build, so that the site opens and runs with no network after a
// single visit, and a new build never mixes with an old one. The build
// (scripts/stamp-service-worker.py) writes its name and the list of files
// below.
//
// A newer build is found when the browser checks this file; it waits until
// the page asks it to take over (the reader chose to reload), never taking
// over a page with a running program by itself.
'use strict';

const BUILD = '@BUILD@';
const CACHE = 'curves-' + BUILD;
const FILES = '@FILES@';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('curves-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The site's own files from the cache; a program's page whatever its input
// (the query names the program's standard input, not another file).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});
