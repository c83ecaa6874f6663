// The offline copy: every file of one build in a cache named after that build. A new build
// installs beside it, waits for the game's restart, and once active deletes the old cache whole,
// so no page mixes builds.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kiclash-" + VERSION;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: "reload" }); }));
  }));
});

// A new build waits beside the running one until the game's restart asks it to take over (or no
// page of the old build is left): a running game never has its files swapped under it.
self.addEventListener("message", function (event) {
  if (event.data === "kiclash-activate") self.skipWaiting();
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith("kiclash-") && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's files come from its cache; the network only for what it does not hold.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
