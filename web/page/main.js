// The page around the program: the canvas, the menu bar, the About dialog,
// the help panel and the scene's link. The scene, the drawing and the mouse logic are the wasm
// module's (the same code as the desktop program's); the page only hands it
// the events and gives it a canvas to draw on. Returns the module object
// that emscripten's loader completes with the program's entry points.
function startPage() {
  // The module's WebAssembly lies in the page as a data: address, which
  // emscripten's loader fetches before it decodes it itself; a policy's
  // connect-src refuses (and reports) that fetch. The page answers it.
  const pageFetch = window.fetch;
  window.fetch = (resource, init) => {
    if (typeof resource !== 'string' || !resource.startsWith('data:application/octet-stream;base64,')) {
      return pageFetch(resource, init);
    }
    const bytes = Uint8Array.from(atob(resource.slice(resource.indexOf(',') + 1)), (c) => c.charCodeAt(0));
    return Promise.resolve(new Response(bytes, {headers: {'Content-Type': 'application/wasm'}}));
  };
  const byId = (id) => document.getElementById(id);
  const main = byId('main');
  const canvas = byId('scene');
  const program = {canvasSurface: makeCanvasSurface(canvas)};
  const about = makeAboutDialog(byId('about'), byId('about-ok'));
  const help = makeHelpPanel(byId('help'), byId('help-text'), byId('help-close'));

  // The menus' check marks are the switches the module draws with. Each
  // command changes the menu first, then redraws.
  const item = (command) => document.querySelector('[data-command="' + command + '"]');
  const checked = (command) => item(command).getAttribute('aria-checked') === 'true';
  const setChecked = (command, on) => item(command).setAttribute('aria-checked', on ? 'true' : 'false');
  const redrawWithSwitches = () =>
    program._vv_set_switches(checked('convergent') ? 1 : 0, checked('grid') ? 1 : 0, checked('rays') ? 1 : 0,
                             checked('measures') ? 1 : 0, checked('cartesian') ? 1 : 0);
  const toggle = (command) => {
    setChecked(command, !checked(command));
    redrawWithSwitches();
  };
  // The type in force is checked and greyed out; the other can be chosen.
  const showLensType = (convergent) => {
    setChecked('convergent', convergent);
    setChecked('divergent', !convergent);
    item('convergent').disabled = convergent;
    item('divergent').disabled = !convergent;
  };
  const chooseLensType = (convergent) => {
    showLensType(convergent);
    redrawWithSwitches();
  };
  // Exit: a page the user opened cannot close itself; it says it is over,
  // and offers to start again. In a frame (a course's page) it tells the
  // host, and does not ask to close the tab, which would close the course.
  const framed = window.parent !== window;
  const exit = () => {
    program._vv_release();
    if (!framed) window.close();
    if (window.closed) return;
    help.close();
    main.hidden = true;
    byId('closed-tab').hidden = framed;
    byId('closed').hidden = false;
    byId('start-again').focus();
    embedding.closed();
  };
  byId('start-again').addEventListener('click', () => location.reload());
  const projector = (on) => {
    setChecked('projector', on);
    scene.showProjector(on);
  };
  const hideImage = () => {
    setChecked('hideImage', !checked('hideImage'));
    program._vv_set_image_hidden(checked('hideImage') ? 1 : 0);
  };
  const commands = {
    grid: () => toggle('grid'),
    rays: () => toggle('rays'),
    measures: () => toggle('measures'),
    cartesian: () => toggle('cartesian'),
    hideImage,
    convergent: () => chooseLensType(true),
    divergent: () => chooseLensType(false),
    help: () => help.show(),
    about: async () => {
      await about.show();
      program.sceneKeys.focus();
    },
    'copy-picture': () => picture.copy(),
    'save-picture': () => picture.save(),
    projector: () => projector(!checked('projector')),
    exit: () => exit(),
  };
  // A scene set from a link or by an embedding page shows its switches in the menus.
  const sceneText = makeSceneChannel(program, (convergent, grid, rays, measures, cartesian, imageHidden) => {
    showLensType(convergent);
    setChecked('grid', grid);
    setChecked('rays', rays);
    setChecked('measures', measures);
    setChecked('cartesian', cartesian);
    setChecked('hideImage', imageHidden);
  });
  program.measuresStrip = attachMeasuresStrip(byId('measures'));
  const link = attachLink(sceneText, byId('copy-link'), byId('share-status'), byId('share-link'));
  const embedding = attachEmbedding(sceneText);
  const installNote = offerInstall(byId('page-manifest').textContent);
  if (installNote) link.say(installNote);
  const menus = attachMenus(byId('menubar'), commands, () => !main.hidden && !about.isOpen());
  const scene = attachCanvas(canvas, byId('menubar'), byId('share-bar'), program, menus, byId('measures'));
  const picture = attachPicture(canvas, program, sceneText, link.say);
  // Ctrl+C with the keyboard on the scene copies its picture and its text,
  // as in the desktop window; elsewhere (the help text) it copies as usual.
  window.addEventListener('keydown', (e) => {
    if (e.ctrlKey && !e.altKey && !e.shiftKey && !e.metaKey && e.code === 'KeyC' &&
        byId('scene-keys').contains(document.activeElement) && !main.hidden && !about.isOpen()) {
      e.preventDefault();
      picture.copy();
    }
  });
  program.sceneKeys = attachSceneKeys(byId('scene-keys'), byId('scene-summary'), byId('scene-news'), canvas, program,
                                      () => !main.hidden && !about.isOpen());
  // The controls follow every picture drawn but a drag's, which they follow
  // as the scene channel paces them, and its end.
  sceneText.listen((now, {dragEnded}) => {
    if (now.dragging || dragEnded) program.sceneKeys.changed();
  }, {whileDragging: kSlowFollowerMs});

  // Start-up: the scene's start-up values, the About dialog first and alone,
  // then the main page, whose first layout draws the scene.
  program.onRuntimeInitialized = async () => {
    window.fetch = pageFetch;
    program._vv_start();
    link.load();  // the link's scene, drawn once the page shows
    embedding.ready();
    await about.show();
    main.hidden = false;
    sceneText.shown();
    scene.watchSize();
    if (link.view() === 'projector') projector(true);
    program.sceneKeys.focus();
  };
  return program;
}
