// The service worker of Quindel-Versuch's site: after the first visit every
// file of the site comes from the browser's cache, so the program starts
// without a network (a classroom whose connection fails, a tablet on the
// road). tools/web/build.sh fills in the list of files and a version made
// from their contents: a changed site is a new version, which the browser
// fetches whole in the background and uses from the next start on.
"use strict";

const VERSION = "@VERSION@";
const FILES = [/* @FILES@ */];
const CACHE = "quindel-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(
        names.filter((n) => n.startsWith("quindel-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  // The address's options (?lang=en) choose nothing of the files.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)));
});
