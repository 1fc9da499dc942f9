// The test build's window on the page: the number of frames the program has
// put on the canvas, the scene's values and the desktop window's client area.
var vevuviProbe = {
  frames: 0,
  canvas: document.getElementById('scene'),
  scene() {
    Module._vv_probe_scene();
    return this.lastScene;
  },
  // Draws `scene` (the window pictures' values) with `switches`.
  show(scene, switches) {
    Module._vv_probe_set_scene(scene.AxisY, scene.LensX, scene.ObjectX, scene.ObjectHeight, scene.FocalLength,
                               scene.HintVisible ? 1 : 0, scene.HintX, scene.HintY);
    Module._vv_set_switches(switches.convergent ? 1 : 0, switches.grid ? 1 : 0, switches.rays ? 1 : 0,
                            switches.measures ? 1 : 0, switches.cartesian ? 1 : 0);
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
