// The page's service worker: it keeps this version's files so the game starts and plays with no
// network after the first visit. scripts/web writes in the version and the files.
//
// Updates: the page is asked for on the network first (offline, the kept copy answers), so a new
// version's page and files load on the next start; that page finds the new worker, which keeps
// them, and asks it to take over (page.js), and the old version's files are dropped. The saves,
// settings and best run live in IndexedDB, which no worker touches: an update never loses them.
'use strict';

const VERSION = 'UPSHOT_VERSION';
const CACHE = 'upshot-' + VERSION;
const FILES = UPSHOT_CACHED;
// A file with its content's hash in its name never changes: a kept copy is always right.
const HASHED = /\.[0-9a-f]{10,}\.[A-Za-z0-9]+$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

// The page of the new version asks for it: it runs on this worker's files already.
self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('upshot-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// Keeps a good answer for the offline start.
function keep(request, response) {
  if (response.ok && response.type === 'basic') {
    const copy = response.clone();
    caches.open(CACHE).then((cache) => cache.put(request, copy));
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const url = new URL(request.url);
  if (HASHED.test(url.pathname)) {
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request).then((r) => keep(request, r))));
    return;
  }
  // Only the page's own files: anything else (a server's API) goes to the network untouched.
  const own = FILES.some((file) => new URL(file, self.registration.scope).pathname === url.pathname);
  if (!own && request.mode !== 'navigate') return;
  // The page, the manifest, the icons: the network's answer when there is one, else the kept copy.
  event.respondWith(fetch(request).then((r) => (own ? keep(request, r) : r)).catch(() =>
    caches.match(request, { ignoreSearch: true }).then((kept) =>
      kept || (request.mode === 'navigate' ? caches.match('./') : undefined)).then((kept) =>
      kept || Response.error())));
});
