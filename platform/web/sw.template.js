// Pictavo's offline copy. The build writes this worker beside the game (platform/web/Site.cmake)
// with the list of the site's files and a version made from their contents, so any change to any
// file is a new worker with a new cache.
//
// install:  every file of the site into the cache of this version, fetched past the HTTP cache so
//           a new version never stores an old file.
// activate: the caches of other versions go; this worker takes the open pages at once. A page
//           keeps running the code it loaded (the game reads everything at start: page, script,
//           wasm, packed assets), so the new version is what the next load gets.
// fetch:    the site's own files from the cache first, the network only for anything else (test
//           scripts, other sites), which is never stored.
'use strict';

const VERSION = '@PICTAVO_SITE_VERSION@';
const CACHE = 'pictavo-' + VERSION;
const FILES = @PICTAVO_SITE_FILES@;

const scope = new URL(self.registration.scope);
const cachedPaths = new Set(FILES.map((file) => new URL(file, scope).pathname));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map((file) => new Request(new URL(file, scope), { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('pictavo-') && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

// The path of the site's file a request asks for, or null for anything else. The page's address
// may carry a command line (?args=, ?script=), which does not change the file.
function sitePath(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return null;
  const path = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  return cachedPaths.has(path) ? path : null;
}

self.addEventListener('fetch', (event) => {
  const path = sitePath(event.request);
  if (!path) return; // the browser fetches it as if there were no worker
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(new URL(path, scope).href)) || fetch(event.request);
  })());
});
