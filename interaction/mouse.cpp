#include "interaction/mouse.h"

#include "interaction/drag.h"
#include "interaction/hit_test.h"
#include "scene/rounding.h"

namespace vevuvi {

namespace {

// The highest-ordered drag decides.
Redraw Drag(SceneState& s, double x, double y) {
  if (s.DragObjectTip) return DragTo(s, Movable::ObjectHeight, x, y);
  if (s.DragObject) return DragTo(s, Movable::Object, x, y);
  if (s.DragLens) return DragTo(s, Movable::Lens, x, y);
  if (s.DragFocus) return DragTo(s, Movable::Focus, x, y);
  return DragTo(s, Movable::Axis, x, y);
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

Redraw DragTo(SceneState& s, Movable movable, double x, double y) {
  switch (movable) {
    case Movable::ObjectHeight:
      s.ObjectHeight = s.AxisY - y;  // through the axis to an inverted object
      return Redraw::Yes;
    case Movable::Object:
      if (!(x < s.LensX - 1)) return Redraw::No;  // the object stays left of the lens
      s.ObjectX = x;
      return Redraw::Yes;
    case Movable::Lens:
      if (!(x > s.ObjectX + 1)) return Redraw::No;  // the lens stays right of the object
      s.LensX = x;
      return Redraw::Yes;
    case Movable::Focus:
      if (!(x > s.LensX)) return Redraw::No;  // the focal length stays positive
      s.FocalLength = x - s.LensX;
      return Redraw::Yes;
    case Movable::Axis:
      s.AxisY = y;  // the object rides along, its height kept
      return Redraw::Yes;
  }
  return Redraw::No;
}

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
