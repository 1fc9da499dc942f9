// The test build's window on the page: the number of frames the program has
// put on the canvas, the scene's values and the desktop window's client area.
var vevuviProbe = {
  frames: 0,
  canvas: document.getElementById('scene'),
  scene() {
    Module._vv_probe_scene();
    return this.lastScene;
  },
  clientArea() {
    Module._vv_probe_client_area();
    return this.lastClientArea;
  },
};
(() => {
  const surface = Module.canvasSurface;
  const present = surface.present;
  surface.present = (...args) => {
    present.apply(surface, args);
    vevuviProbe.frames++;
  };
})();
