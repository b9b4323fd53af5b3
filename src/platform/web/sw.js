// The page's service worker: keeps the page's files for play without a
// network. tools/pack_site.py writes the build's VERSION (a digest of the
// files) and FILES in; a new build is a new sw.js, whose install fills a new
// cache and whose activation drops the old ones. Saves live in local storage,
// which this never touches, so they outlast every update.
'use strict';
const VERSION = '@VERSION@';
const CACHE = 'sumweave-' + VERSION;
const FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Past the browser's own cache, so the new cache holds this build's files.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('sumweave-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The page with any query (?seed=N, ?dev=1) is the one page.
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        // Files asked for later (a sound's fallback) are kept once fetched.
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
