#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "interaction/keyboard.h"
#include "interaction/mouse.h"
#include "render/draw_scene.h"
#include "render/keyboard_mark.h"
#include "render/window_metrics.h"
#include "scene/movable.h"
#include "scene/rounding.h"
#include "support/fake_cursor.h"

namespace vevuvi::test {

// A drawing surface that draws nothing and remembers whether it was ever
// handed a coordinate that is not a finite number.
class CheckingSurface final : public DrawingSurface {
 public:
  bool sawNonFinite = false;
  long lines = 0;

  void Clear() override {}
  void SetColour(Colour) override {}
  void DrawLine(double x1, double y1, double x2, double y2) override { Check(x1, y1, x2, y2); }
  void DrawLine(double x1, double y1, double x2, double y2, Colour) override { Check(x1, y1, x2, y2); }
  void SetLineStyle(LineStyle) override {}
  void DrawText(std::string_view, double x, double y) override { Check(x, y, 0, 0); }
  Extent TextExtent(std::string_view text) const override {
    return Extent{7.0 * static_cast<double>(text.size()), 13};
  }
  Extent AreaSize() const override { return kClientArea; }

 private:
  void Check(double a, double b, double c, double d) {
    ++lines;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) sawNonFinite = true;
  }
};

// What can happen to the main window between two redraws: the mouse, the
// three switches of the menus, a paint request, the pointer leaving the
// client area, and the keys: Tab (x < 0: Shift+Tab) and an arrow (x picks
// which, an even y: with Shift); "Amaga la imatge". New kinds go last, so
// that saved fuzz inputs keep their meaning.
struct Step {
  enum Kind { Press, Move, Release, ToggleGrid, ToggleRays, ToggleLens, Paint, Leave, Tab, ArrowKey, ToggleImage };
  Kind kind;
  double x = 0, y = 0;
};
inline constexpr int kStepKinds = Step::ToggleImage + 1;

// Runs steps through the mouse logic and the scene drawing as the window
// does, and checks after each one what must hold whatever the user does.
class SceneDriver {
 public:
  SceneState scene;
  Switches switches;
  CheckingSurface surface;
  FakeCursor cursor;
  long redraws = 0;
  KeyboardState keys;
  // Accepted drag moves of each mode: tip, object, lens, focus, axis.
  long acceptedDrags[5] = {};
  // Arrow keys that moved each thing, in the order of kMovables.
  long acceptedKeys[5] = {};
  // Moves of the exercise's mark by the mouse and by the keys.
  long markMoves = 0;
  long markKeys = 0;

  // Gives the scene an exercise from the start: the things it fixes keep
  // the values they start with.
  void StartExercise(const FixedSet& fixed) {
    scene.Exercise.Fixed = fixed;
    start_ = scene;
  }

  // The first broken invariant after the step, if any.
  std::optional<std::string> Apply(const Step& step) {
    switch (step.kind) {
      case Step::Press:
        (void)HideKeyboardMark(keys);  // as the window does: the mouse takes the mark away
        Repaint(MousePress(scene, cursor, step.x, step.y));
        break;
      case Step::Move: {
        (void)HideKeyboardMark(keys);
        const int mode = DragMode();
        const bool mark = scene.DragPrediction;
        const Redraw redraw = MouseMove(scene, cursor, step.x, step.y);
        if (mark && redraw == Redraw::Yes) ++markMoves;
        else if (mode >= 0 && redraw == Redraw::Yes) ++acceptedDrags[mode];
        Repaint(redraw);
        break;
      }
      case Step::Release:
        MouseRelease(scene, cursor);
        if (AnyDrag(scene)) return "a release left a drag on";
        if (cursor.shape != CursorShape::DefaultArrow) return "a release left a resize arrow";
        break;
      case Step::ToggleGrid: switches.ShowGrid = !switches.ShowGrid; Repaint(Redraw::Yes); break;
      case Step::ToggleRays: switches.ShowRays = !switches.ShowRays; Repaint(Redraw::Yes); break;
      case Step::ToggleLens:
        switches.Lens = switches.Lens == LensType::Convergent ? LensType::Divergent : LensType::Convergent;
        Repaint(Redraw::Yes);
        break;
      case Step::Paint: Repaint(Redraw::Yes); break;
      case Step::Leave: {
        const int mode = DragMode();
        Repaint(MouseLeave(scene));
        if (scene.HintVisible) return "the hint stayed after the pointer left";
        if (DragMode() != mode) return "leaving the client area changed the drag";
        break;
      }
      case Step::Tab: {
        const TabDirection direction = step.x < 0 ? TabDirection::Backward : TabDirection::Forward;
        // Past either end the window has no other control: back round to the first.
        if (!ChooseNext(keys, scene, direction)) EnterByTab(keys, scene, direction);
        Repaint(Redraw::Yes);
        break;
      }
      case Step::ArrowKey: {
        const Arrow arrow = static_cast<Arrow>(static_cast<long>(std::abs(step.x)) % 4);
        const KeyOutcome outcome = PressArrow(scene, keys, arrow, static_cast<long>(std::abs(step.y)) % 2 == 0);
        if (outcome.Moved && keys.PredictionChosen) ++markKeys;
        else if (outcome.Moved) ++acceptedKeys[static_cast<int>(keys.Chosen)];
        Repaint(outcome.Picture);
        break;
      }
      case Step::ToggleImage:
        // As the window does: a shown image ends the mark's drag.
        scene.Exercise.ImageHidden = !scene.Exercise.ImageHidden;
        scene.DragPrediction = false;
        Repaint(Redraw::Yes);
        break;
    }
    return Check(step);
  }

 private:
  // The drag a move would drive, in the order moves look at the flags.
  int DragMode() const {
    const bool flags[5] = {scene.DragObjectTip, scene.DragObject, scene.DragLens, scene.DragFocus, scene.DragAxis};
    for (int i = 0; i < 5; ++i) {
      if (flags[i]) return i;
    }
    return -1;
  }

  void Repaint(Redraw redraw) {
    if (redraw == Redraw::No) return;
    DrawScene(surface, scene, switches);
    if (keys.MarkVisible && keys.PredictionChosen) DrawPredictionKeyboardMark(surface, scene);
    else if (keys.MarkVisible) DrawKeyboardMark(surface, scene, keys.Chosen);
    ++redraws;
  }

  SceneState start_;
  mutable bool everHidden_ = false;

  std::optional<std::string> Check(const Step& step) const {
    const SceneState& s = scene;
    if (const auto broken = CheckBounds(s)) {
      switch (*broken) {
        case BrokenBound::FocalLengthNotPositive: return "the focal length is not positive";
        case BrokenBound::ObjectTooFarFromLens: return "the object is too far from the lens";
        case BrokenBound::ObjectNotLeftOfLens: return "the object reached the lens";
      }
    }
    for (const double v : {s.AxisY, s.LensX, s.ObjectX, s.ObjectHeight, s.FocalLength, s.HintX}) {
      if (!std::isfinite(v)) return "a scene value is not finite";
    }
    if (surface.sawNonFinite) return "the drawing was handed a coordinate that is not finite";
    for (const Movable movable : kMovables) {
      if (s.Exercise.Fixed.Has(movable) && MovableValue(s, movable) != MovableValue(start_, movable)) {
        return "a fixed thing moved";
      }
    }
    if (const auto& mark = s.Exercise.Prediction) {
      if (!(mark->X >= 0 && mark->X <= kPredictionAreaSide && mark->Y >= 0 && mark->Y <= kPredictionAreaSide)) {
        return "the mark left the area a text accepts";
      }
      if (!start_.Exercise.Prediction && !everHidden_) return "a mark appeared with the image shown";
    }
    if (s.Exercise.ImageHidden) everHidden_ = true;
    if (s.DragPrediction && !s.Exercise.ImageHidden) return "the mark is dragged with the image shown";
    if (step.kind == Step::Move && !AnyDrag(s) && s.HintVisible) {
      if (s.HintX != step.x + kHintOffset) return "the hint is not beside the pointer";
      if (s.HintY != RoundToInt16Clamped(step.y + kHintOffset)) return "the hint's row is not the pointer's, rounded";
    }
    return std::nullopt;
  }
};

}  // namespace vevuvi::test
