#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "interaction/mouse.h"
#include "render/draw_scene.h"
#include "scene/rounding.h"

namespace vevuvi::testing {

// A cursor port that remembers the shape last set.
class RememberingCursor final : public CursorPort {
 public:
  void SetCursorShape(CursorShape s) override { shape = s; }
  CursorShape GetCursorShape() const override { return shape; }
  CursorShape shape = CursorShape::DefaultArrow;
};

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
  Extent AreaSize() const override { return Extent{563, 316}; }

 private:
  void Check(double a, double b, double c, double d) {
    ++lines;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) sawNonFinite = true;
  }
};

// What can happen to the main window between two redraws: the mouse, the
// three switches of the menus, a paint request.
struct Step {
  enum Kind { Press, Move, Release, ToggleGrid, ToggleRays, ToggleLens, Paint };
  Kind kind;
  double x = 0, y = 0;
};

// Runs steps through the mouse logic and the scene drawing as the window
// does, and checks after each one what must hold whatever the user does.
class SceneDriver {
 public:
  SceneState scene;
  Switches switches;
  CheckingSurface surface;
  RememberingCursor cursor;
  long redraws = 0;
  // Accepted drag moves of each mode: tip, object, lens, focus, axis.
  long acceptedDrags[5] = {};

  // The first broken invariant after the step, if any.
  std::optional<std::string> Apply(const Step& step) {
    switch (step.kind) {
      case Step::Press: Redraw(MousePress(scene, cursor, step.x, step.y)); break;
      case Step::Move: {
        const int mode = DragMode();
        const vevuvi::Redraw redraw = MouseMove(scene, cursor, step.x, step.y);
        if (mode >= 0 && redraw == vevuvi::Redraw::Yes) ++acceptedDrags[mode];
        Redraw(redraw);
        break;
      }
      case Step::Release:
        MouseRelease(scene, cursor);
        if (AnyDrag(scene)) return "a release left a drag on";
        if (cursor.shape != CursorShape::DefaultArrow) return "a release left a resize arrow";
        break;
      case Step::ToggleGrid: switches.ShowGrid = !switches.ShowGrid; Redraw(Redraw::Yes); break;
      case Step::ToggleRays: switches.ShowRays = !switches.ShowRays; Redraw(Redraw::Yes); break;
      case Step::ToggleLens:
        switches.Lens = switches.Lens == LensType::Convergent ? LensType::Divergent : LensType::Convergent;
        Redraw(Redraw::Yes);
        break;
      case Step::Paint: Redraw(Redraw::Yes); break;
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

  void Redraw(vevuvi::Redraw redraw) {
    if (redraw == vevuvi::Redraw::No) return;
    DrawScene(surface, scene, switches);
    ++redraws;
  }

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
    if (step.kind == Step::Move && !AnyDrag(s) && s.HintVisible) {
      if (s.HintX != step.x + kHintOffset) return "the hint is not beside the pointer";
      if (s.HintY != RoundToInt16Clamped(step.y + kHintOffset)) return "the hint's row is not the pointer's, rounded";
    }
    return std::nullopt;
  }
};

}  // namespace vevuvi::testing
