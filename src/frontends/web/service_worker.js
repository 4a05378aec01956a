// The page without a network: its files kept in a cache of this build's own
// (the version is a hash of the files, written in at build time by
// tools/service_worker_gen.mjs). Online every file still comes from the
// server, so a new build shows on the next load; the cache answers only
// when the network does not. A new build's worker fills a cache of its own
// and, once it has every file, drops the old one.
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = 'uzu15-' + kVersion;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache).then(cache => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
      .then(names => Promise.all(names.filter(n => n.startsWith('uzu15-') && n !== kCache).map(n => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).catch(async error => {
    const cache = await caches.open(kCache);
    // The page's address may carry options after "?"; its files never do.
    const hit = await cache.match(request, {ignoreSearch: true}) ||
        (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    if (hit) return hit;
    throw error;
  }));
});
