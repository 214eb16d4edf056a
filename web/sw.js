// Keeps every file of the game, so that it starts offline after the first
// visit. Each build names its own cache; a new build replaces the old one.
const CACHE = 'cuptoss-@VERSION@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((name) => name.startsWith('cuptoss-') && name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The game server's own answers are never kept: offline, the page's request
// fails in the page, which then plays offline.
const SERVER_PATHS = /^\/(healthz$|api\/)/;

// The page's address carries the game's options; the cached page serves them all.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || SERVER_PATHS.test(new URL(event.request.url).pathname)) return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(event.request)));
});
