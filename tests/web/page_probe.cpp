// What the page's tests and its benchmark read of the program, in the test
// build of the page only: the scene's values and the client area; and a
// scene of the tests' table set straight into the page.
#include <emscripten.h>

#include <cstdint>

#include "interaction/mouse.h"
#include "render/window_metrics.h"
#include "web/glue/page.h"

// clang-format off
EM_JS(void, vv_js_probe_scene, (double axisY, double lensX, double objectX, double objectHeight,
                                double focalLength, int hintVisible, int dragging), {
  vevuviProbe.lastScene = {AxisY: axisY, LensX: lensX, ObjectX: objectX, ObjectHeight: objectHeight,
                           FocalLength: focalLength, HintVisible: hintVisible !== 0, Dragging: dragging !== 0};
});
EM_JS(void, vv_js_probe_client_area, (double width, double height), {
  vevuviProbe.lastClientArea = {width: width, height: height};
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE void vv_probe_scene() {
  const vevuvi::SceneState& s = vevuvi::web::PageScene();
  vv_js_probe_scene(s.AxisY, s.LensX, s.ObjectX, s.ObjectHeight, s.FocalLength, s.HintVisible ? 1 : 0,
                    vevuvi::AnyDrag(s) ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void vv_probe_client_area() {
  vv_js_probe_client_area(vevuvi::kClientArea.Width, vevuvi::kClientArea.Height);
}

// The drawn values of a scene; the next vv_set_switches draws it.
EMSCRIPTEN_KEEPALIVE void vv_probe_set_scene(double axisY, double lensX, double objectX, double objectHeight,
                                             double focalLength, int hintVisible, double hintX, int hintY) {
  vevuvi::SceneState& s = vevuvi::web::PageScene();
  s.AxisY = axisY;
  s.LensX = lensX;
  s.ObjectX = objectX;
  s.ObjectHeight = objectHeight;
  s.FocalLength = focalLength;
  s.HintVisible = hintVisible != 0;
  s.HintX = hintX;
  s.HintY = static_cast<std::int16_t>(hintY);
}

}  // extern "C"
