// The offline copy: every file of one build in a cache named after that build. A new build
// installs beside it, waits for the game's restart, and once active deletes the old cache whole,
// so no page mixes builds.
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "kiclash-" + VERSION;

// The page registers this worker once its own files are in, so on a first visit the browser
// holds each already: "no-cache" asks the server whether it is still current and takes the
// held copy on its bodiless 304. A new build's files differ, so they come whole. All or none:
// a failed install leaves no half copy behind.
self.addEventListener("install", function (event) {
  event.waitUntil(pageAddress().then(function (page) {
    return caches.open(CACHE).then(function (cache) {
      return Promise.all(FILES.map(function (f) {
        return fetch(new Request(f === "./" ? page : f, { cache: "no-cache" })).then(function (response) {
          if (!response.ok) throw new Error(f + ": " + response.status);
          return cache.put(f, response);
        });
      }));
    });
  }).catch(function (e) {
    return caches.delete(CACHE).then(function () { throw e; });
  }));
});

// A new build waits beside the running one until the game's restart asks it to take over (or no
// page of the old build is left): a running game never has its files swapped under it.
self.addEventListener("message", function (event) {
  if (event.data === "kiclash-activate") self.skipWaiting();
});

// The page as the browser fetched it: a visit with a query (?seed=...) holds it under that address.
function pageAddress() {
  const root = new URL("./", self.registration.scope).href;
  return self.clients.matchAll({ type: "window", includeUncontrolled: true }).then(function (pages) {
    for (const p of pages) {
      const address = p.url.split("#")[0], bare = address.split("?")[0];
      if (bare === root || bare === root + "index.html") return address;
    }
    return root;
  });
}

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith("kiclash-") && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The build's files come from its cache; the network only for what it does not hold. The page
// is kept once, as "./"; its query (?seed=...) picks no other file.
self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") return;
  const url = new URL(event.request.url);
  const key = url.pathname.endsWith("/index.html") ? new URL("./", url).href : event.request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(key, { ignoreSearch: true, ignoreVary: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
