#include "interaction/mouse.h"

#include "interaction/hit_test.h"
#include "scene/rounding.h"

namespace vevuvi {

namespace {

// The highest-ordered drag decides; a move it refuses changes nothing.
Redraw Drag(SceneState& s, double x, double y) {
  if (s.DragObjectTip) {
    s.ObjectHeight = s.AxisY - y;  // through the axis to an inverted object
    return Redraw::Yes;
  }
  // The object, the lens and the focus move only within the scene's bounds.
  const auto within = [&s](double SceneState::*field, double value) {
    SceneState moved = s;
    moved.*field = value;
    if (CheckBounds(moved)) return Redraw::No;
    s.*field = value;
    return Redraw::Yes;
  };
  if (s.DragObject) return within(&SceneState::ObjectX, x);
  if (s.DragLens) return within(&SceneState::LensX, x);
  if (s.DragFocus) return within(&SceneState::FocalLength, x - s.LensX);
  s.AxisY = y;  // DragAxis; the object rides along, its height kept
  return Redraw::Yes;
}

// Hides a hint that is on the screen; a hint left there would point at nothing.
Redraw HideHint(SceneState& s) {
  if (!s.HintVisible) return Redraw::No;
  s.HintVisible = false;
  return Redraw::Yes;
}

Redraw Hover(SceneState& s, CursorPort& cursor, double x, double y) {
  const Target target = HitTest(s, x, y);
  cursor.SetCursorShape(CursorFor(target));  // once per move: each set reaches the display
  if (target != Target::None) {
    // Redrawn on every move over a band, so that the hint follows the pointer.
    s.HintVisible = true;
    s.HintX = x + kHintOffset;
    s.HintY = RoundToInt16Clamped(y + kHintOffset);
    return Redraw::Yes;
  }
  return HideHint(s);
}

}  // namespace

Redraw MousePress(SceneState& s, CursorPort& cursor, double x, double y) {
  const Target target = HitTest(s, x, y);
  switch (target) {
    case Target::ObjectTip: s.DragObjectTip = true; break;
    case Target::Object: s.DragObject = true; break;
    case Target::Lens: s.DragLens = true; break;
    case Target::Focus: s.DragFocus = true; break;
    case Target::Axis: s.DragAxis = true; break;
    case Target::None: break;
  }
  if (target != Target::None) cursor.SetCursorShape(CursorFor(target));

  return HideHint(s);
}

Redraw MouseMove(SceneState& s, CursorPort& cursor, double x, double y) {
  return AnyDrag(s) ? Drag(s, x, y) : Hover(s, cursor, x, y);
}

void MouseRelease(SceneState& s, CursorPort& cursor) {
  EndAllDrags(s);
  cursor.SetCursorShape(CursorShape::DefaultArrow);
}

Redraw MouseLeave(SceneState& s) { return HideHint(s); }

}  // namespace vevuvi
