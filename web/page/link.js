// The page's link holds its scene: read from the fragment at start and when
// it changes (vevuvi.html#objecte-x=250&trama), kept current as the scene
// changes without adding history entries (during a drag at the slower
// followers' pace, and at its end), and copied whole by the copy control,
// which says in the status line what it did.
function attachLink(channel, copyButton, status, manualCopy) {
  const base = () => location.href.replace(/#.*$/, '');
  const linkOf = (text) => base() + (text ? '#' + text : '');
  let written = null;  // the fragment this page put in the address itself

  const say = (message) => {
    status.textContent = message;
    status.title = message;  // whole, where a narrow page cuts the line short
  };
  function load() {
    written = null;
    const answer = channel.set('#' + location.hash.slice(1), {startUpIfRefused: true});
    if (answer.refused) say("L'enllaç no porta una escena vàlida (" + answer.message + "); es mostra l'escena inicial.");
  }
  window.addEventListener('hashchange', () => {
    if (location.hash.slice(1) !== written) load();
  });
  channel.listen((scene, {changed}) => {
    if (!changed || location.hash.slice(1) === scene.text) return;
    written = scene.text;
    try {
      history.replaceState(history.state, '', linkOf(scene.text));
    } catch (e) {
      location.replace('#' + scene.text);  // where the history refuses this page's own address
    }
  }, {whileDragging: kSlowFollowerMs});

  // The clipboard's own interface where the browser offers it here, else the
  // older copy command on a selected field.
  async function copy(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (e) { /* not offered here: an insecure origin, or a frame without the permission */ }
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.appendChild(field);
    field.select();
    let done = false;
    try {
      done = document.execCommand('copy');
    } catch (e) { /* refused */ }
    field.remove();
    return done;
  }
  copyButton.addEventListener('click', async () => {
    const link = linkOf(channel.current().text);
    manualCopy.hidden = true;
    if (await copy(link)) {
      say(location.protocol === 'file:'
        ? "Enllaç copiat. És un fitxer d'aquest ordinador: per compartir-lo, poseu la pàgina en un servidor web."
        : 'Enllaç copiat: ' + link);
      return;
    }
    say("No s'ha pogut copiar al porta-retalls; copieu l'enllaç d'aquí:");
    manualCopy.value = link;
    manualCopy.hidden = false;
    manualCopy.select();
  });
  return {load, say};
}
