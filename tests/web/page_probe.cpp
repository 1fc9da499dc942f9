// What the page's tests and its benchmark read of the program, in the test
// build of the page only: the scene's values and the client area; a scene of
// the tests' table set straight into the page; and the parts of a redraw,
// each on its own, for the benchmark's breakdown.
#include <emscripten.h>

#include <cstdint>

#include "interaction/mouse.h"
#include "render/window_metrics.h"
#include "web/forwarding_surface.h"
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

namespace {

// The page's surface without its texts.
class WithoutTexts final : public vevuvi::web_testing::ForwardingSurface {
 public:
  using ForwardingSurface::ForwardingSurface;
  void DrawText(std::string_view, double, double) override {}
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void vv_probe_scene() {
  const vevuvi::SceneState& s = vevuvi::web::ThePage().scene;
  vv_js_probe_scene(s.AxisY, s.LensX, s.ObjectX, s.ObjectHeight, s.FocalLength, s.HintVisible ? 1 : 0,
                    vevuvi::AnyDrag(s) ? 1 : 0);
}

EMSCRIPTEN_KEEPALIVE void vv_probe_client_area() {
  vv_js_probe_client_area(vevuvi::kClientArea.Width, vevuvi::kClientArea.Height);
}

// The drawn values of a scene; the next vv_set_switches draws it.
EMSCRIPTEN_KEEPALIVE void vv_probe_set_scene(double axisY, double lensX, double objectX, double objectHeight,
                                             double focalLength, int hintVisible, double hintX, int hintY) {
  vevuvi::SceneState& s = vevuvi::web::ThePage().scene;
  s.AxisY = axisY;
  s.LensX = lensX;
  s.ObjectX = objectX;
  s.ObjectHeight = objectHeight;
  s.FocalLength = focalLength;
  s.HintVisible = hintVisible != 0;
  s.HintX = hintX;
  s.HintY = static_cast<std::int16_t>(hintY);
}

// A redraw's parts, none put on the canvas: the clear alone, the picture
// without its texts, the whole picture.
EMSCRIPTEN_KEEPALIVE void vv_probe_clear() {
  vevuvi::web::Page& p = vevuvi::web::ThePage();
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  p.surface.Clear();
}

EMSCRIPTEN_KEEPALIVE void vv_probe_draw_without_texts() {
  vevuvi::web::Page& p = vevuvi::web::ThePage();
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  WithoutTexts surface(p.surface);
  vevuvi::DrawScene(surface, p.scene, p.switches);
}

EMSCRIPTEN_KEEPALIVE void vv_probe_draw_without_put() {
  vevuvi::web::Page& p = vevuvi::web::ThePage();
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  vevuvi::DrawScene(p.surface, p.scene, p.switches);
}

}  // extern "C"
