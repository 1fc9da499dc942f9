#include "render/keyboard_mark.h"

#include <algorithm>

#include "render/draw_scene.h"
#include "scene/description.h"
#include "scene/exercise.h"
#include "scene/number_text.h"

namespace vevuvi {

namespace {

// Room between a drawn element and its frame, in pixels.
constexpr double kMargin = 3;
// The key line's distance from the area's left and top edges: above the
// label row, where the start-up scene draws nothing.
constexpr double kLineInset = 4;

}  // namespace

MarkBox KeyboardMarkBox(const SceneState& scene, Movable movable, Extent area) {
  using namespace layout;
  const double tipY = scene.AxisY - scene.ObjectHeight;
  // Arrowhead strokes reach HeadStroke to either side of the shaft.
  const double around = HeadStroke + kMargin;
  switch (movable) {
    case Movable::Object:
      return {scene.ObjectX - around, std::min(scene.AxisY, tipY) - kMargin, scene.ObjectX + around,
              std::max(scene.AxisY, tipY) + kMargin};
    case Movable::ObjectHeight:
      return {scene.ObjectX - around, tipY - around, scene.ObjectX + around, tipY + around};
    case Movable::Lens:
      return {scene.LensX - around, scene.AxisY - LensHalf - kMargin, scene.LensX + around,
              scene.AxisY + LensHalf + kMargin};
    case Movable::Focus: {
      const double x = scene.LensX + scene.FocalLength;
      const double half = FocalMarkHalf + kMargin;
      return {x - half, scene.AxisY - half, x + half, scene.AxisY + half};
    }
    case Movable::Axis: return {1, scene.AxisY - kMargin - 2, area.Width - 2, scene.AxisY + kMargin + 2};
  }
  return {};
}

namespace {

// The line's end, the same for every thing and the mark: the coarse step
// Shift takes, Tab to the next, and the key that reads the whole scene.
std::string KeySteps() {
  const std::string coarse = CatalanDecimal(kCoarseKeyStep);
  return " (Maj: de " + coarse + " en " + coarse + "), Tab: següent, " + kSummaryKey + ": resum";
}

void DrawMark(DrawingSurface& surface, const MarkBox& box, const std::string& keyLine) {
  surface.SetColour(colours::DarkRed);
  surface.SetLineStyle(LineStyle::Solid);
  surface.DrawLine(box.Left, box.Top, box.Right, box.Top);
  surface.DrawLine(box.Right, box.Top, box.Right, box.Bottom);
  surface.DrawLine(box.Right, box.Bottom, box.Left, box.Bottom);
  surface.DrawLine(box.Left, box.Bottom, box.Left, box.Top);

  surface.DrawText(keyLine, kLineInset, kLineInset);
}

}  // namespace

std::string KeyLine(Movable movable) {
  const bool upDown = movable == Movable::ObjectHeight || movable == Movable::Axis;
  return std::string(MovableName(movable)) + (upDown ? ": amunt i avall" : ": esquerra i dreta") +
         KeySteps();
}

void DrawKeyboardMark(DrawingSurface& surface, const SceneState& scene, Movable movable) {
  DrawMark(surface, KeyboardMarkBox(scene, movable, surface.AreaSize()), KeyLine(movable));
}

MarkBox PredictionMarkBox(const SceneState& scene) {
  const PredictionMark mark = scene.Exercise.Prediction.value_or(KeyboardStartMark(scene));
  const double half = layout::PredictionHalf + kMargin + 1;  // the cross is two pixels wide
  return {mark.X - half, mark.Y - half, mark.X + half, mark.Y + half};
}

std::string PredictionKeyLine() { return "Predicció: fletxes" + KeySteps(); }

void DrawPredictionKeyboardMark(DrawingSurface& surface, const SceneState& scene) {
  DrawMark(surface, PredictionMarkBox(scene), PredictionKeyLine());
}

}  // namespace vevuvi
