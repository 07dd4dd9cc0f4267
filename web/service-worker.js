// Keeps the game's files in the browser, so a second visit starts without the network.
"use strict";

// tools/stamp_service_worker.py fills in both lines when the site is built: the site's files,
// and a version hashed from them. A new build is then a new worker file, which the browser
// installs over the old one, with a cache of its own.
const version = "unstamped";
const files = [];

const cacheName = "spellstride-" + version;
const page = new URL("index.html", self.location).href;
const root = new URL("./", self.location).href;
const kept = new Set(files.map((name) => new URL(name, self.location).href));
// The studio edits the site's settings without a new build: they come from the network when
// it answers, and from the copy kept (at install, then each answer) when it does not.
const settings = new URL("settings.json", self.location).href;

self.addEventListener("install", (event) => {
  // "no-cache" revalidates with the server: a new worker must not keep an old build's file
  // that the HTTP cache still holds.
  const requests = [...kept].map((url) => new Request(url, { cache: "no-cache" }));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)));
});

// A new build waits while a page plays the old one; the page asks for it between levels and
// starts again on it (page.js).
self.addEventListener("message", (event) => {
  if (event.data === "SKIP_WAITING") self.skipWaiting();
});

// Claiming is safe now that a worker activates only with no page of the old build left, on a
// first visit, or when the page asked for it and starts again.
self.addEventListener("activate", (event) => {
  const old = (name) => name.startsWith("spellstride-") && name !== cacheName;
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter(old).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Opening the page, with or without a query (?scene=...), is a visit to index.html.
function cacheKey(request) {
  const url = new URL(request.url);
  if (request.mode !== "navigate") return url.href;
  url.search = "";
  return url.href === root ? page : url.href;
}

function networkFirst(request) {
  return caches.open(cacheName).then((cache) => fetch(request)
    .then((answer) => {
      if (answer.ok) cache.put(settings, answer.clone());
      return answer;
    })
    .catch((error) => cache.match(settings).then((hit) => hit || Promise.reject(error))));
}

// Cache first for the game's own files; anything else goes to the network as usual.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  const key = cacheKey(event.request);
  if (key === settings) return event.respondWith(networkFirst(event.request));
  if (!kept.has(key)) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(key))
    .then((hit) => hit || fetch(event.request)));
});
