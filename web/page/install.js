// Served over http(s), the page is also an installable web application that
// works offline: its manifest and its service worker lie beside it. Opened
// from a file nothing changes, as no browser runs a worker there.
function offerInstall() {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'vevuvi.webmanifest';
  document.head.appendChild(manifest);
  const page = location.pathname.replace(/^.*\//, '') || 'vevuvi.html';
  // The page still works without its worker (a site that does not serve it).
  navigator.serviceWorker.register('vevuvi-sw.js?page=' + encodeURIComponent(page)).catch(() => {});
}
