// What the page's tests and its benchmark read of the program, in the test
// build of the page only: the scene's values and the client area; a scene of
// the tests' table set straight into the page; and a redraw timed in its
// parts, for the benchmark's breakdown.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interaction/mouse.h"
#include "render/window_metrics.h"
#include "web/forwarding_surface.h"
#include "web/glue/page.h"
#include "web/glue/scene_keys.h"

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

// The scene's calls to the page's surface, kept to be drawn later: its
// clears, its lines with the colour and style in force, its texts with their
// colour. Sizes come from the surface itself.
class ReplaySurface final : public vevuvi::web_testing::ForwardingSurface {
 public:
  explicit ReplaySurface(vevuvi::DrawingSurface& surface)
      : ForwardingSurface(surface), surface_(surface) {}
  void Clear() override { ++clears_; }
  void SetColour(vevuvi::Colour colour) override { colour_ = colour; }
  void DrawLine(double x1, double y1, double x2, double y2) override { DrawLine(x1, y1, x2, y2, colour_); }
  void DrawLine(double x1, double y1, double x2, double y2, vevuvi::Colour colour) override {
    lines_.push_back({x1, y1, x2, y2, colour, style_});
  }
  void SetLineStyle(vevuvi::LineStyle style) override { style_ = style; }
  void DrawText(std::string_view text, double x, double y) override {
    texts_.push_back({std::string(text), x, y, colour_});
  }

  void ReplayClears() {
    for (int i = 0; i < clears_; ++i) surface_.Clear();
  }
  enum class LineKind { Straight, Sloped, Dotted };  // straight: across or down
  void ReplayLines(LineKind kind) {
    for (const Line& l : lines_) {
      const bool straight = l.X1 == l.X2 || l.Y1 == l.Y2;
      const LineKind k = l.Style == vevuvi::LineStyle::Dotted ? LineKind::Dotted
                         : straight                           ? LineKind::Straight
                                                              : LineKind::Sloped;
      if (k != kind) continue;
      surface_.SetLineStyle(l.Style);
      surface_.DrawLine(l.X1, l.Y1, l.X2, l.Y2, l.Colour);
    }
  }
  void ReplayTexts() {
    for (const Text& t : texts_) {
      surface_.SetColour(t.Colour);
      surface_.DrawText(t.Text, t.X, t.Y);
    }
  }

 private:
  struct Line {
    double X1, Y1, X2, Y2;
    vevuvi::Colour Colour;
    vevuvi::LineStyle Style;
  };
  struct Text {
    std::string Text;
    double X, Y;
    vevuvi::Colour Colour;
  };
  vevuvi::DrawingSurface& surface_;
  vevuvi::Colour colour_ = {0, 0, 0};
  vevuvi::LineStyle style_ = vevuvi::LineStyle::Solid;
  int clears_ = 0;
  std::vector<Line> lines_;
  std::vector<Text> texts_;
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

// A redraw of the scene, as the page draws it, timed in its parts for the
// benchmark's breakdown. The scene's calls are first only recorded; then the
// picture's clear, its lines and its labels are drawn from the record, each
// as one timed run, and the picture is put on the canvas. The same calls
// reach the surface as in a redraw, so that it clears and puts what a redraw
// would; only the labels come after all the lines, which changes what they
// blend over but not what the blend costs. The microseconds of the scene's
// logic (with the recording), the clear, the lines straight across or down,
// the sloped lines, the dotted lines, the labels and the put, in turns, at
// the returned address.
EMSCRIPTEN_KEEPALIVE const double* vv_probe_timed_draw() {
  static double parts[7];
  vevuvi::web::Page& p = vevuvi::web::ThePage();
  ReplaySurface record(p.surface);
  double t0 = emscripten_get_now();
  p.surface.Begin(p.deviceWidth, p.deviceHeight, p.ratio);
  vevuvi::DrawScene(record, p.scene, p.switches);
  vevuvi::web::DrawKeyboardOverlay(record, p.scene);
  double t1 = emscripten_get_now();
  parts[0] = t1 - t0;
  const auto timed = [&](int part, auto&& draw) {
    t0 = emscripten_get_now();
    draw();
    t1 = emscripten_get_now();
    parts[part] = t1 - t0;
  };
  timed(1, [&] { record.ReplayClears(); });
  using Kind = ReplaySurface::LineKind;
  timed(2, [&] { record.ReplayLines(Kind::Straight); });
  timed(3, [&] { record.ReplayLines(Kind::Sloped); });
  timed(4, [&] { record.ReplayLines(Kind::Dotted); });
  timed(5, [&] { record.ReplayTexts(); });
  timed(6, [&] { p.surface.End(); });
  for (double& part : parts) part *= 1000;
  return parts;
}

}  // extern "C"
