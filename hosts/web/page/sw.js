// The page's service worker: keeps every file of one build in a cache of its own, and serves the
// page from it, so a second visit downloads nothing and an offline one plays. A new build's
// worker fills its own cache beside the old one and takes over only when no page of the old
// build is open (the next launch): a page never sees old and new files mixed. Then the old cache
// goes. tools/web/publish.js writes the build's id and its file list in.
'use strict';
const BUILD = '@BUILD@';
const FILES = [/*files*/];
// The resources' packs of each language: the worker keeps those of the page's (sw.js?lang=).
const PACKS = {/*packs*/};
const LANGUAGE = new URL(self.location).searchParams.get('lang');
const PREFIX = 'tissueball-';
const CACHE = PREFIX + BUILD;
const PAGE = new URL('./', self.location).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll([...FILES, ...(PACKS[LANGUAGE] || PACKS.ko || [])]);
    // The page must be this build's own: a newer one put up meanwhile waits for its own worker.
    const page = await (await cache.match(PAGE)).text();
    if (!page.includes(BUILD)) {
      await caches.delete(CACHE);
      throw new Error('the page on the server is not build ' + BUILD);
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith(PREFIX) && key !== CACHE) await caches.delete(key);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Any address of the page (?demo, ?market=N) is the one page.
    const kept = request.mode === 'navigate' ? await cache.match(PAGE) : await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
