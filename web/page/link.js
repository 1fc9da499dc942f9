// The page's link holds its scene: read from the fragment at start and when
// it changes (vevuvi.html#objecte-x=250&trama), kept current as the scene
// changes without adding history entries (during a drag when the pointer
// rests, and at its end), and copied whole by the copy control,
// which says in the status line what it did.
function attachLink(channel, copyButton, status, manualCopy) {
  const base = () => location.href.replace(/#.*$/, '');
  const linkOf = (text) => base() + (text ? '#' + text : '');
  let written = null;  // the fragment this page put in the address itself
  let read = null;     // the fragment the page last read its scene from

  // The status line tells about the scene of one moment (the link read, the
  // link copied): it goes once the scene is another. A note about the page
  // itself (how it is served) stays.
  let saidOf = null;  // the scene's text the status line is about; null: about none
  const say = (message, sceneText = null) => {
    status.textContent = message;
    saidOf = sceneText;
  };
  // The query may also hold the page's viewing choice (vista=projector),
  // which is no field of the scene.
  const params = () => location.search.slice(1).split('&').filter((p) => p !== '');
  const isView = (p) => p.startsWith('vista=');
  // The scene of the fragment, or else of the query (vevuvi.html?focal=80),
  // read as the window and the figure command read a link: the fragment wins.
  // A scene read from the query moves to the fragment, where the page keeps
  // its scene.
  function load() {
    written = null;
    const fragment = location.hash.slice(1), query = params().filter((p) => !isView(p)).join('&');
    read = fragment;
    const view = params().filter(isView).join('&');
    const fromQuery = fragment === '' && query !== '';
    const answer = channel.set(fromQuery ? '?' + query : '#' + fragment, {startUpIfRefused: true});
    const now = channel.current().text;
    if (answer.refused) {
      say("L'enllaç no porta una escena vàlida (" + answer.message + "); es mostra l'escena inicial.", now);
      return;
    }
    if (fromQuery) {
      written = now;
      try {
        history.replaceState(history.state, '', location.href.replace(/[?#].*$/, '') + (view ? '?' + view : '') +
                             (now ? '#' + now : ''));
      } catch (e) { /* the address stays as it came */ }
    }
    if (fragment !== '' && query !== '') {
      say("L'enllaç porta una escena després de # i una altra després de ?: es mostra la de després de #.", now);
    } else if (saidOf !== null) {
      say('');  // what it said of the scene before is not true now
    }
  }
  window.addEventListener('hashchange', () => {
    if (location.hash.slice(1) !== written) load();
  });
  channel.listen((scene, {changed}) => {
    if (changed && saidOf !== null && scene.text !== saidOf) {
      say('');
      manualCopy.hidden = true;
    }
    const inAddress = location.hash.slice(1);
    if (!changed || inAddress === scene.text) return;
    // A fragment put in the address since (a link pasted, a script's) is read
    // when its hashchange comes; written over now, it would be lost unread.
    if (inAddress !== written && inAddress !== read) return;
    written = scene.text;
    try {
      history.replaceState(history.state, '', linkOf(scene.text));
    } catch (e) {
      location.replace('#' + scene.text);  // where the history refuses this page's own address
    }
  }, {whileDragging: Infinity});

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
    const text = channel.current().text;
    const link = linkOf(text);
    manualCopy.hidden = true;
    if (await copy(link)) {
      say(location.protocol === 'file:'
        ? "Enllaç copiat. És un fitxer d'aquest ordinador: per compartir-lo, poseu la pàgina en un servidor web."
        : 'Enllaç copiat: ' + link, text);
      return;
    }
    say("No s'ha pogut copiar al porta-retalls; copieu l'enllaç d'aquí:", text);
    manualCopy.value = link;
    manualCopy.hidden = false;
    manualCopy.select();
  });
  return {
    load,
    say,
    view: () => params().filter(isView).map((p) => p.slice('vista='.length))[0] || '',
  };
}
