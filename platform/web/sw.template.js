// Pictavo's offline copy. The build writes this worker beside the game (platform/web/Site.cmake)
// with a manifest of the site's files, each with a hash of its contents, and a version made from
// that manifest, so a change to any file is a new worker with a new cache, and a build that changed
// nothing is the same worker, byte for byte.
//
// A file is stored under its path and hash (index.html?h=1f2e...), and only when its bytes have
// that hash. The page has just downloaded most of the site when this worker first installs, so
// files come from the browser's HTTP cache when it holds this version of them, from the server
// otherwise; no file is downloaded twice.
//
// install:  the files the game needs to start (all but the pictures under assets/, which the page
//           fetches as it first draws them) into the cache of this version, and every file an
//           older version holds: unchanged ones are copied from its cache, changed ones fetched.
// activate: the caches of other versions go; this worker takes the open pages at once. A page
//           keeps running the code it loaded (the game reads everything at start: page, script,
//           wasm, packed assets), so the new version is what the next load gets.
// fetch:    the site's own files from the cache first; a picture not stored yet is fetched and
//           stored as it passes. The network serves anything else (test scripts, other sites),
//           which is never stored.
// fill:     the pictures the page has not asked for yet, one at a time while the page is quiet
//           (no request of its own for 5 s), so a first visit downloads what the first
//           puzzle needs before the rest, and the offline copy is complete soon after.
'use strict';

const VERSION = '@PICTAVO_SITE_VERSION@';
const CACHE = 'pictavo-' + VERSION;
const FILES = @PICTAVO_SITE_FILES@;
const kQuietMs = 5000;

const scope = new URL(self.registration.scope);
const byPath = new Map(Object.keys(FILES).map((file) => [new URL(file, scope).pathname, file]));

const fetchedLater = (file) => file.startsWith('assets/');
const keyOf = (file) => new URL(file + '?h=' + FILES[file], scope).href;
const pathOfKey = (request) => new URL(request.url).pathname;

async function hashOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return Array.from(digest.subarray(0, 8), (b) => b.toString(16).padStart(2, '0')).join('');
}

// This version of a file: from the HTTP cache when it holds this version, else from the server.
async function download(file) {
  for (const mode of ['force-cache', 'no-cache']) {
    const response = await fetch(new Request(new URL(file, scope), { cache: mode }));
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    const body = await response.arrayBuffer();
    if (await hashOf(body) === FILES[file]) {
      return new Response(body, { status: response.status, statusText: response.statusText, headers: response.headers });
    }
  }
  throw new Error(`${file}: the server has another version of it than ${VERSION}`);
}

// Stores a file in the cache (once: the page's request and the fill share a download in flight).
const storing = new Map();
function store(file) {
  if (!storing.has(file)) {
    storing.set(file, (async () => {
      const cache = await caches.open(CACHE);
      const response = await download(file);
      await cache.put(keyOf(file), response.clone());
      return response;
    })().finally(() => storing.delete(file)));
  }
  return storing.get(file).then((response) => response.clone());
}

async function olderCaches() {
  const names = await caches.keys();
  return Promise.all(names.filter((name) => name.startsWith('pictavo-') && name !== CACHE).map((name) => caches.open(name)));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const older = await olderCaches();
    const held = new Set();
    for (const old of older) for (const request of await old.keys()) held.add(pathOfKey(request));
    await Promise.all(Object.keys(FILES).map(async (file) => {
      const key = keyOf(file);
      if (await cache.match(key)) return;
      for (const old of older) {
        const kept = await old.match(key);
        if (kept) { await cache.put(key, kept); return; }
      }
      if (!fetchedLater(file) || held.has(new URL(file, scope).pathname)) await store(file);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith('pictavo-') && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
    // Not waited for: the pages' requests wait until activation ends.
    fill().catch((e) => console.warn(`Pictavo: the offline copy is not filled: ${e.message}`));
  })());
});

// The page's requests: how many are under way, and when the last one came.
let pageRequests = 0, lastPageRequest = Date.now();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function pageQuiet() {
  for (;;) {
    const wait = lastPageRequest + kQuietMs - Date.now();
    if (pageRequests === 0 && wait <= 0) return;
    await sleep(Math.max(wait, 100));
  }
}

// Completes the offline copy in the background; one fill at a time, resumed by the page's next
// request should the browser stop this worker before it is done.
let filling = null;
function fill() {
  if (!filling) {
    filling = (async () => {
      const cache = await caches.open(CACHE);
      const stored = new Set((await cache.keys()).map((request) => request.url));
      for (const file of Object.keys(FILES)) {
        if (stored.has(keyOf(file))) continue;
        await pageQuiet();
        await store(file).catch((e) => console.warn(`Pictavo: the offline copy lacks ${file}: ${e.message}`));
      }
    })().finally(() => { filling = null; });
  }
  return filling;
}

// The site's file a request asks for, or null for anything else. The page's address may carry a
// command line (?args=, ?script=), which does not change the file.
function siteFile(request) {
  if (request.method !== 'GET') return null;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return null;
  const path = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  return byPath.get(path) || null;
}

async function answer(file, request) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(keyOf(file));
  if (kept) return kept;
  try {
    return await store(file);
  } catch (e) {
    console.warn(`Pictavo: ${e.message}`);
    return fetch(request);
  }
}

self.addEventListener('fetch', (event) => {
  const file = siteFile(event.request);
  if (!file) return; // the browser fetches it as if there were no worker
  pageRequests++;
  lastPageRequest = Date.now();
  const answered = answer(file, event.request).finally(() => {
    pageRequests--;
    lastPageRequest = Date.now();
  });
  event.respondWith(answered);
  // The worker lives on while the offline copy is filled.
  event.waitUntil(answered.catch(() => {}).then(fill));
});
