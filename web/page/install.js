// Served over https (or from localhost), the page is also an installable web
// application that works offline: its service worker and its icons lie
// beside it, and its manifest is in the page, made to start the page by the
// name it has on the server (vevuvi.html, optica.html, or the folder's own
// address). Opened from a file nothing changes, as no browser runs a worker
// there. Returns what the status line should say, or '' for nothing.
function offerInstall(manifestText) {
  if (!/^https?:$/.test(location.protocol)) return '';
  // A sandboxed frame, or a page served with a sandbox policy, has an opaque
  // origin: the browser throws at the first touch of its worker. The page
  // then works as from a file.
  let workers = null;
  try {
    workers = navigator.serviceWorker || null;
  } catch (e) {
    return '';
  }
  // Plain http from anywhere but this computer: the browser offers neither.
  if (!window.isSecureContext) {
    return "Per instal·lar aquesta pàgina o fer-la servir sense xarxa, el servidor l'ha de servir per https.";
  }
  if (!workers) return '';
  const here = location.href.replace(/[?#].*$/, '');
  const absolute = (file) => new URL(file, here).href;
  const manifest = JSON.parse(manifestText);
  manifest.id = manifest.start_url = here;
  manifest.scope = absolute('.');
  manifest.icons = manifest.icons.map((icon) => Object.assign({}, icon, {src: absolute(icon.src)}));
  const addLink = (rel, href) => {
    const link = document.createElement('link');
    link.rel = rel;
    link.href = href;
    document.head.appendChild(link);
    return link;
  };
  addLink('manifest', URL.createObjectURL(new Blob([JSON.stringify(manifest)], {type: 'application/manifest+json'})));
  // The tab's icon, then the same as a data: address of its text: the
  // browser takes a page's icon anew after every change of its address (a
  // drag's), from the server or through the worker, but reads a data:
  // address in place.
  const icon = addLink('icon', 'vevuvi.svg');
  fetch(icon.href)
      .then((response) => (response.ok ? response.text() : Promise.reject(new Error(response.statusText))))
      .then((svg) => { icon.href = 'data:image/svg+xml,' + encodeURIComponent(svg); })
      .catch(() => {});
  const page = location.pathname.replace(/^.*\//, '');  // '' for the folder's own address
  // The page still works without its worker (a site that does not serve it).
  workers.register('vevuvi-sw.js?page=' + encodeURIComponent(page)).catch(() => {});
  return '';
}
