// The page around the program: the canvas, the menu bar, the About dialog,
// the help panel and the scene's link. The scene, the drawing and the mouse logic are the wasm
// module's (the same code as the desktop program's); the page only hands it
// the events and gives it a canvas to draw on. Returns the module object
// that emscripten's loader completes with the program's entry points.
function startPage() {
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
    program._vv_set_switches(checked('convergent') ? 1 : 0, checked('grid') ? 1 : 0, checked('rays') ? 1 : 0);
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
  // Exit: a page the user opened cannot close itself; it says it is over.
  const exit = () => {
    program._vv_release();
    window.close();
    if (window.closed) return;
    help.close();
    main.hidden = true;
    byId('closed').hidden = false;
  };
  const commands = {
    grid: () => toggle('grid'),
    rays: () => toggle('rays'),
    convergent: () => chooseLensType(true),
    divergent: () => chooseLensType(false),
    help: () => help.show(),
    about: () => about.show(),
    exit: () => exit(),
  };
  // A scene set from a link or by an embedding page shows its switches in the menus.
  const sceneText = makeSceneChannel(program, (convergent, grid, rays) => {
    showLensType(convergent);
    setChecked('grid', grid);
    setChecked('rays', rays);
  });
  const link = attachLink(sceneText, byId('copy-link'), byId('share-status'), byId('share-link'));
  const embedding = attachEmbedding(sceneText);
  offerInstall();
  const menus = attachMenus(byId('menubar'), commands, () => !main.hidden && !about.isOpen());
  const scene = attachCanvas(canvas, byId('menubar'), program, menus);
  program.sceneKeys = attachSceneKeys(byId('scene-keys'), byId('scene-summary'), byId('scene-news'), canvas, program,
                                      () => !main.hidden && !about.isOpen());

  // Start-up: the scene's start-up values, the About dialog first and alone,
  // then the main page, whose first layout draws the scene.
  program.onRuntimeInitialized = async () => {
    program._vv_start();
    link.load();  // the link's scene, drawn once the page shows
    embedding.ready();
    await about.show();
    main.hidden = false;
    sceneText.shown();
    scene.watchSize();
    program.sceneKeys.focus();
  };
  return program;
}
