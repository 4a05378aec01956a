// The page from its cache: the files of one build kept in a cache of that
// build's own (the version is a hash of the files, written in at build time
// by tools/service_worker_gen.mjs). Every file the cache holds is answered
// from it at once, the page itself too, so that a repeat visit costs no
// round trip however slow the network; the script and the module carry
// their contents' hash in their names, so a cache of one build is never
// half another's. While a page is served, the browser is asked whether the
// build has changed (a new sw.js): a new build's worker fills a cache of its
// own, takes over and drops the old cache, and the load after that is the
// new build.
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kCache = 'uzu15-' + kVersion;

// Fetched past the browser's own cache: a page kept there from an older
// build would name that build's code, which this worker does not keep.
self.addEventListener('install', event => {
  event.waitUntil(caches.open(kCache)
      .then(cache => cache.addAll(kFiles.map(file => new Request(file, {cache: 'reload'}))))
      .then(() => self.skipWaiting()));
});

// Navigation preload, which an earlier build's worker turned on for its
// registration, would fetch every page that the cache answers.
self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
      .then(names => Promise.all(names.filter(n => n.startsWith('uzu15-') && n !== kCache).map(n => caches.delete(n))))
      .then(() => self.registration.navigationPreload && self.registration.navigationPreload.disable())
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const navigation = request.mode === 'navigate';
  if (navigation) event.waitUntil(self.registration.update().catch(() => {}));
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    // The page's address may carry options after "?"; its files never do.
    const hit = await cache.match(request, {ignoreSearch: true}) ||
        (navigation ? await cache.match('index.html') : undefined);
    return hit || fetch(request);
  })());
});
