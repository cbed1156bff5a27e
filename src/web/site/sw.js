// Keeps the page working offline once it has been loaded: the page, the
// module and the catalog are kept at install, everything else the page
// fetches from its own site (the demo files) when it is first fetched.
"use strict";

const CACHE = "pelmora-@PROJECT_VERSION@-@SITE_DIGEST@";
const CORE = ["./", "index.html", "style.css", "boot.js", "app.js", "gallery.js", "icon.svg",
              "pelmora-web.js", "pelmora-web.wasm", "Pelmora.dat"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(CORE)));
  self.skipWaiting();
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((key) => key !== CACHE).map((key) => caches.delete(key)))));
  self.clients.claim();
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request);
    if (kept) {
      return kept;
    }
    const response = await fetch(request);
    if (response.ok) {
      cache.put(request, response.clone());
    }
    return response;
  }));
});
