// Prints every drawing call of a table of scenes, one per line, each scene
// under a "== name" line, and the cursor shapes and redraws of a few mouse
// sequences. Built twice, natively and to WebAssembly; the two outputs must
// be the same line for line, so that the page draws exactly what the
// desktop program draws.
#include <cstdio>
#include <string>
#include <vector>

#include "interaction/mouse.h"
#include "render/draw_scene.h"
#include "support/recording_surface.h"

namespace {

using vevuvi::LensType;
using vevuvi::SceneState;
using vevuvi::Switches;

struct SceneRow {
  const char* name;
  void (*change)(SceneState&);
  Switches switches;
};

constexpr Switches kStartUp{};
constexpr Switches kDivergent{LensType::Divergent, false, true};
constexpr Switches kEverything{LensType::Convergent, true, true};

const SceneRow kScenes[] = {
    {"start-up: real inverted image at 2f", [](SceneState&) {}, kStartUp},
    {"grid and rays", [](SceneState&) {}, kEverything},
    {"rays off", [](SceneState&) {}, {LensType::Convergent, false, false}},
    {"diverging lens, grid on", [](SceneState&) {}, {LensType::Divergent, true, true}},
    {"object inside f: virtual image and its construction",
     [](SceneState& s) { s.ObjectX = 250; }, kEverything},
    {"object at the focus: no image", [](SceneState& s) { s.ObjectX = 200; }, kStartUp},
    {"inverted object, diverging lens", [](SceneState& s) { s.ObjectHeight = -70; }, kDivergent},
    {"fractional geometry", [](SceneState& s) {
       s.AxisY = 180.5; s.LensX = 312.25; s.ObjectX = 97.75; s.ObjectHeight = 33.3; s.FocalLength = 71.9;
     }, kEverything},
    {"labels stack: focus over the image label", [](SceneState& s) { s.FocalLength = 150; s.ObjectX = 40; }, kStartUp},
    {"hint kept inside the right and bottom edges",
     [](SceneState& s) { s.HintVisible = true; s.HintX = 540; s.HintY = 310; }, kEverything},
    {"hint beside the pointer", [](SceneState& s) { s.HintVisible = true; s.HintX = 112.5; s.HintY = 145; }, kDivergent},
    {"focal length just above one pixel", [](SceneState& s) { s.FocalLength = 1.0001; }, kEverything},
    {"image far away", [](SceneState& s) { s.ObjectX = 199.99; }, kEverything},
    {"axis and lens far off", [](SceneState& s) { s.AxisY = -1e7; s.LensX = 1e7; }, kDivergent},
    {"object a hair left of the lens", [](SceneState& s) { s.ObjectX = 298.999; s.ObjectHeight = 1e6; }, kEverything},
};

// A cursor that logs what it is set to.
class LoggingCursor final : public vevuvi::CursorPort {
 public:
  explicit LoggingCursor(std::vector<std::string>& log) : log_(log) {}
  void SetCursorShape(vevuvi::CursorShape shape) override {
    log_.push_back("cursor " + std::to_string(static_cast<int>(shape)));
  }

 private:
  std::vector<std::string>& log_;
};

struct Step {
  char kind;  // 'p'ress, 'm'ove, 'r'elease, 'l'eave
  double x, y;
};

struct MouseRow {
  const char* name;
  std::vector<Step> steps;
};

const MouseRow kMouse[] = {
    {"drag the object", {{'m', 100, 150}, {'p', 100, 150}, {'m', 120, 150}, {'m', 299.5, 150}, {'r', 0, 0}}},
    {"drag the tip through the axis", {{'p', 100, 126}, {'m', 100, 230}, {'m', 100, -40}, {'r', 0, 0}}},
    {"drag the lens and the focus", {{'p', 301, 60}, {'m', 350.5, 60}, {'r', 0, 0}, {'p', 452, 175},
                                     {'m', 380, 175}, {'m', 340, 175}, {'r', 0, 0}}},
    {"drag the axis, hover and leave", {{'p', 20, 176}, {'m', 20, 230.25}, {'r', 0, 0}, {'m', 20, 231},
                                        {'m', 560, 312}, {'l', 0, 0}}},
};

void Print(const std::string& line) { std::printf("%s\n", line.c_str()); }

}  // namespace

int main() {
  using vevuvi::test::RecordingSurface;
  for (const SceneRow& row : kScenes) {
    SceneState scene;
    row.change(scene);
    RecordingSurface surface;
    vevuvi::DrawScene(surface, scene, row.switches);
    Print(std::string("== ") + row.name);
    for (const std::string& call : surface.calls) Print(call);
  }
  for (const MouseRow& row : kMouse) {
    SceneState scene;
    std::vector<std::string> log;
    LoggingCursor cursor(log);
    for (const Step& step : row.steps) {
      vevuvi::Redraw redraw = vevuvi::Redraw::No;
      switch (step.kind) {
        case 'p': redraw = vevuvi::MousePress(scene, cursor, step.x, step.y); break;
        case 'm': redraw = vevuvi::MouseMove(scene, cursor, step.x, step.y); break;
        case 'r': vevuvi::MouseRelease(scene, cursor); break;
        default: redraw = vevuvi::MouseLeave(scene); break;
      }
      if (redraw == vevuvi::Redraw::No) continue;
      RecordingSurface surface;
      vevuvi::DrawScene(surface, scene, kStartUp);
      log.insert(log.end(), surface.calls.begin(), surface.calls.end());
    }
    Print(std::string("== ") + row.name);
    for (const std::string& line : log) Print(line);
  }
  return 0;
}
