// Served over http(s), the page is also an installable web application that
// works offline: its manifest and its service worker lie beside it. Opened
// from a file nothing changes, as no browser runs a worker there.
function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  // A sandboxed frame, or a page served with a sandbox policy, has an opaque
  // origin: the browser throws at the first touch of its worker. The page
  // then works as from a file.
  let workers = null;
  try {
    workers = navigator.serviceWorker || null;
  } catch (e) { /* refused here */ }
  if (!workers) return;
  for (const [rel, href] of [['manifest', 'vevuvi.webmanifest'], ['icon', 'vevuvi.svg']]) {
    const link = document.createElement('link');
    link.rel = rel;
    link.href = href;
    document.head.appendChild(link);
  }
  const page = location.pathname.replace(/^.*\//, '') || 'vevuvi.html';
  // The page still works without its worker (a site that does not serve it).
  workers.register('vevuvi-sw.js?page=' + encodeURIComponent(page)).catch(() => {});
}
