// Served over http(s), the page is also an installable web application that
// works offline: its manifest and its service worker lie beside it. Opened
// from a file nothing changes, as no browser runs a worker there.
function offerInstall() {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  for (const [rel, href] of [['manifest', 'vevuvi.webmanifest'], ['icon', 'vevuvi.svg']]) {
    const link = document.createElement('link');
    link.rel = rel;
    link.href = href;
    document.head.appendChild(link);
  }
  const page = location.pathname.replace(/^.*\//, '') || 'vevuvi.html';
  // The page still works without its worker (a site that does not serve it).
  navigator.serviceWorker.register('vevuvi-sw.js?page=' + encodeURIComponent(page)).catch(() => {});
}
