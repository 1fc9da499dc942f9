// The page's service worker, for the page served over http(s): it keeps the
// page, its manifest and its icons, so that the installed application and
// the page's address work offline. Each visit online brings the newest page
// and keeps it; offline the kept one answers. Its registration names the
// page (`?page=vevuvi.html`), which may have been renamed on the server.
'use strict';
const kCache = 'vevuvi-1';
const kPage = new URL(self.location).searchParams.get('page') || 'vevuvi.html';
const kKept = [kPage, 'vevuvi.webmanifest', 'vevuvi.svg', 'vevuvi-192.png', 'vevuvi-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await cache.add(kPage);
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
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request);
      if (response.ok && kKept.some((file) => new URL(file, self.registration.scope).pathname === new URL(request.url).pathname)) {
        await cache.put(request, response.clone());
      }
      return response;
    } catch (e) {
      // Offline: the kept copy; a page's scene is in its fragment or query, which the copy does not hold.
      const kept = await cache.match(request, {ignoreSearch: true});
      if (kept) return kept;
      throw e;
    }
  })());
});
