// The page's program: the scene, its switches and the mouse logic, called by
// page.js for every event. Each entry point that changes the picture redraws
// it at once, as the desktop window does.
#include <emscripten.h>

#include "interaction/mouse.h"
#include "render/draw_scene.h"
#include "scene/scene_state.h"
#include "web/glue/canvas_surface.h"

// clang-format off
EM_JS(void, vv_js_set_cursor, (int shape), {
  vevuviPage.setCursor(['default', 'ns-resize', 'ew-resize'][shape]);
});
// clang-format on

namespace vevuvi::web {

namespace {

// The canvas's CSS cursor as the mouse logic drives it.
class PageCursor final : public CursorPort {
 public:
  void SetCursorShape(CursorShape shape) override {
    if (shape == shape_) return;  // only a change reaches the page
    shape_ = shape;
    vv_js_set_cursor(static_cast<int>(shape));
  }

 private:
  CursorShape shape_ = CursorShape::DefaultArrow;
};

struct Page {
  SceneState scene;
  Switches switches;
  CanvasSurface surface;
  PageCursor cursor;
  int deviceWidth = 1;
  int deviceHeight = 1;
  double ratio = 1;
  int frames = 0;
};

Page& ThePage() {
  static Page page;
  return page;
}

int Draw() {
  Page& p = ThePage();
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  DrawScene(p.surface, p.scene, p.switches);
  p.surface.End();
  return ++p.frames;
}

int DrawIf(Redraw redraw) { return redraw == Redraw::Yes ? Draw() : 0; }

}  // namespace

}  // namespace vevuvi::web

using vevuvi::web::Draw;
using vevuvi::web::DrawIf;
using vevuvi::web::ThePage;

// Every entry point that may draw returns the number of the frame it drew, or
// 0 when it drew nothing.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vv_reset() { vevuvi::ResetSceneState(ThePage().scene); }

EMSCRIPTEN_KEEPALIVE void vv_resize(int deviceWidth, int deviceHeight, double devicePixelRatio) {
  auto& p = ThePage();
  p.deviceWidth = deviceWidth;
  p.deviceHeight = deviceHeight;
  p.ratio = devicePixelRatio;
}

EMSCRIPTEN_KEEPALIVE int vv_draw() { return Draw(); }

// The menu's three check marks, handed over after every change.
EMSCRIPTEN_KEEPALIVE int vv_set_switches(int convergent, int grid, int rays) {
  ThePage().switches = vevuvi::Switches{
      convergent ? vevuvi::LensType::Convergent : vevuvi::LensType::Divergent, grid != 0, rays != 0};
  return Draw();
}

EMSCRIPTEN_KEEPALIVE int vv_press(double x, double y) {
  auto& p = ThePage();
  return DrawIf(vevuvi::MousePress(p.scene, p.cursor, x, y));
}

// `hover` is 0 for a finger or a pen: they drag as a mouse button does, but
// a move with no drag on shows no hint.
EMSCRIPTEN_KEEPALIVE int vv_move(double x, double y, int hover) {
  auto& p = ThePage();
  if (!hover && !vevuvi::AnyDrag(p.scene)) return 0;
  return DrawIf(vevuvi::MouseMove(p.scene, p.cursor, x, y));
}

EMSCRIPTEN_KEEPALIVE void vv_release() {
  auto& p = ThePage();
  vevuvi::MouseRelease(p.scene, p.cursor);
}

EMSCRIPTEN_KEEPALIVE int vv_leave() { return DrawIf(vevuvi::MouseLeave(ThePage().scene)); }

// The scene's values, for the page's tests: 0 AxisY, 1 LensX, 2 ObjectX,
// 3 ObjectHeight, 4 FocalLength, 5 HintVisible, 6 any drag on.
EMSCRIPTEN_KEEPALIVE double vv_scene_value(int which) {
  const auto& s = ThePage().scene;
  switch (which) {
    case 0: return s.AxisY;
    case 1: return s.LensX;
    case 2: return s.ObjectX;
    case 3: return s.ObjectHeight;
    case 4: return s.FocalLength;
    case 5: return s.HintVisible ? 1 : 0;
    case 6: return vevuvi::AnyDrag(s) ? 1 : 0;
    default: return 0;
  }
}

}  // extern "C"
