// The page's program: the scene, its switches and the mouse logic, called by
// page.js for every event. Each entry point that changes the picture redraws
// it at once, as the desktop window does.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "interaction/mouse.h"
#include "render/window_metrics.h"
#include "web/glue/page.h"
#include "web/glue/scene_keys.h"

// clang-format off
EM_JS(void, vv_js_set_cursor, (const char* css), {
  Module.canvasSurface.setCursor(UTF8ToString(css));
});
EM_JS(void, vv_js_use_window_font, (int pixels, const char* families), {
  Module.canvasSurface.useWindowFont(pixels, UTF8ToString(families));
});
// The desktop window's client area, in the scene's pixels: what the
// projector view enlarges, and what the help panel leaves in sight.
EM_JS(void, vv_js_use_client_area, (int width, int height), {
  Module.clientArea = {width: width, height: height};
  document.documentElement.style.setProperty('--client-width', width + 'px');
});
// Every picture may be a new scene; a drag's end is told at once.
EM_JS(void, vv_js_scene_drawn, (int dragging), {
  if (Module.sceneChannel) Module.sceneChannel.drawn(dragging !== 0);
});
EM_JS(void, vv_js_drag_ended, (), {
  if (Module.sceneChannel) Module.sceneChannel.dragEnded();
});
// clang-format on

namespace vevuvi::web {

namespace {

// The CSS cursor of each shape.
const char* CssCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::VerticalResize: return "ns-resize";
    case CursorShape::HorizontalResize: return "ew-resize";
    case CursorShape::DefaultArrow: break;
  }
  return "default";
}

// The families of the window font as a CSS font-family list, the browser's
// own sans-serif last.
std::string CssFontFamilies() {
  std::string css;
  for (const std::string_view family : kWindowFontFamilies) {
    css += '"';
    css += family;
    css += "\", ";
  }
  return css + "sans-serif";
}

}  // namespace

void PageCursor::SetCursorShape(CursorShape shape) {
  if (shape == shape_) return;  // only a change reaches the page
  shape_ = shape;
  vv_js_set_cursor(CssCursor(shape));
}

Page& ThePage() {
  static Page page;
  return page;
}

namespace {

void Draw() {
  Page& p = ThePage();
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  DrawScene(p.surface, p.scene, p.switches);
  DrawKeyboardOverlay(p.surface, p.scene);
  p.surface.End();
  ShowMeasuresLine();
  // A drag's pictures reach the controls at the scene channel's pace.
  const bool dragging = AnyDrag(p.scene);
  vv_js_scene_drawn(dragging ? 1 : 0);
  if (!dragging) SceneShown();
}

void DrawIf(Redraw redraw) {
  if (redraw == Redraw::Yes) Draw();
}

// The pointer's change of the scene and its taking away of the keyboard mark.
void DrawIf(Redraw scene, Redraw mark) { DrawIf(mark == Redraw::Yes ? mark : scene); }

}  // namespace

SceneState& PageScene() { return ThePage().scene; }
const Switches& PageSwitches() { return ThePage().switches; }
Extent PageArea() { return {ThePage().deviceWidth / ThePage().ratio, ThePage().deviceHeight / ThePage().ratio}; }
void DrawPage() { Draw(); }
void TellDragEnded() { vv_js_drag_ended(); }

void ReplaceScene(const SceneGeometry& geometry, const Switches& switches, bool draw) {
  Page& p = ThePage();
  SetGeometry(p.scene, geometry);
  p.switches = switches;
  if (draw) Draw();
}

}  // namespace vevuvi::web

using vevuvi::web::Draw;
using vevuvi::web::DrawIf;
using vevuvi::web::ThePage;

extern "C" {

// The start-up scene, and the window font for the page's own texts.
EMSCRIPTEN_KEEPALIVE void vv_start() {
  vevuvi::ResetSceneState(ThePage().scene);
  vv_js_use_window_font(vevuvi::kWindowFontPixels, vevuvi::web::CssFontFamilies().c_str());
  vv_js_use_client_area(static_cast<int>(vevuvi::kClientArea.Width), static_cast<int>(vevuvi::kClientArea.Height));
}

EMSCRIPTEN_KEEPALIVE void vv_resize(int deviceWidth, int deviceHeight, double devicePixelRatio) {
  auto& p = ThePage();
  p.deviceWidth = deviceWidth;
  p.deviceHeight = deviceHeight;
  p.ratio = devicePixelRatio;
  p.surface.CanvasCleared();  // the page sets the canvas's size before each call
}

EMSCRIPTEN_KEEPALIVE void vv_draw() { Draw(); }

// The picture a copy or a saved file takes, as the window's Ctrl+C takes it:
// the scene without the hover hint or the keyboard's mark. The page takes it
// off the canvas and draws the scene again.
EMSCRIPTEN_KEEPALIVE void vv_draw_picture() {
  auto& p = ThePage();
  vevuvi::SceneState still = p.scene;
  still.HintVisible = false;
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  DrawScene(p.surface, still, p.switches);
  p.surface.End();
}

// The menu's check marks, handed over after every change.
EMSCRIPTEN_KEEPALIVE void vv_set_switches(int convergent, int grid, int rays, int measures, int cartesian) {
  ThePage().switches = vevuvi::Switches{
      .Lens = convergent ? vevuvi::LensType::Convergent : vevuvi::LensType::Divergent,
      .ShowGrid = grid != 0,
      .ShowRays = rays != 0,
      .ShowMeasures = measures != 0,
      .Cartesian = cartesian != 0};
  Draw();
}

EMSCRIPTEN_KEEPALIVE void vv_press(double x, double y) {
  auto& p = ThePage();
  const vevuvi::Redraw mark = vevuvi::web::PointerPressed(x, y);
  DrawIf(vevuvi::MousePress(p.scene, p.cursor, x, y), mark);
}

// `hover` is 0 for a finger or a pen: they drag as a mouse button does, but
// a move with no drag on shows no hint.
EMSCRIPTEN_KEEPALIVE void vv_move(double x, double y, int hover) {
  auto& p = ThePage();
  if (!hover && !vevuvi::AnyDrag(p.scene)) return;
  const vevuvi::Redraw mark = vevuvi::web::PointerMoved(x, y);
  DrawIf(vevuvi::MouseMove(p.scene, p.cursor, x, y), mark);
}

EMSCRIPTEN_KEEPALIVE void vv_release() {
  auto& p = ThePage();
  const bool dragging = vevuvi::AnyDrag(p.scene);
  vevuvi::MouseRelease(p.scene, p.cursor);
  if (dragging) vevuvi::web::TellDragEnded();
}

EMSCRIPTEN_KEEPALIVE void vv_leave() { DrawIf(vevuvi::MouseLeave(ThePage().scene)); }

}  // extern "C"
