// What the page's tests and its benchmark read of the program, in the test
// build of the page only: the scene's values and the client area.
#include <emscripten.h>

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
  const vevuvi::SceneState& s = vevuvi::web::CurrentScene();
  vv_js_probe_scene(s.AxisY, s.LensX, s.ObjectX, s.ObjectHeight, s.FocalLength, s.HintVisible ? 1 : 0,
                    vevuvi::AnyDrag(s) ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void vv_probe_client_area() {
  vv_js_probe_client_area(vevuvi::kClientArea.Width, vevuvi::kClientArea.Height);
}

}  // extern "C"
