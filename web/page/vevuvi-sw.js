// The page's service worker, for the page served over http(s): it keeps the
// page and its icons, so that the installed application and the page's
// address work offline. Each visit online brings the newest page and keeps
// it; offline the kept one answers. Its registration names the page
// (`?page=vevuvi.html`), which may have been renamed on the server, or is
// empty where the page is the folder's own address (`/curs/`).
'use strict';
const kCache = 'vevuvi-2';
const kPage = new URL(self.location).searchParams.get('page') ?? 'vevuvi.html';
const kKept = [kPage || './', 'vevuvi.svg', 'vevuvi-192.png', 'vevuvi-512.png'];
const keptPaths = () => kKept.map((file) => new URL(file, self.registration.scope).pathname);

// One copy of each file, whatever the query it was asked with: a page's
// scene is in its fragment or its query, and the copy holds neither.
const keyOf = (url) => {
  const key = new URL(url);
  key.search = '';
  key.hash = '';
  return key.href;
};

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await cache.add(kKept[0]);
    // The icons are kept where the site has them; the page works without.
    await Promise.all(kKept.slice(1).map((file) => cache.add(file).catch(() => {})));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      if (response.ok && keptPaths().includes(url.pathname)) await cache.put(keyOf(url), response.clone());
      return response;
    } catch (e) {
      const kept = await cache.match(keyOf(url));
      if (kept) return kept;
      throw e;
    }
  })());
});
