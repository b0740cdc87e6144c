// The page's service worker: every file of one build in one cache named by the build's content
// hash, served from there first, so a reload plays without the network. A new build installs
// its own cache beside the old one and takes over only once every page of the old build has
// gone; then the old cache is deleted. A page is never served a mix of two builds' files.
'use strict';
const CACHE = '@CACHE_NAME@';
const FILES = [@CACHE_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('tidesprint-') && name !== CACHE)
      .map((name) => caches.delete(name)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // Only this build's cache: the query of the page (a seed, a scene) does not change the file.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true })
      .then((hit) => hit || fetch(event.request))));
});
