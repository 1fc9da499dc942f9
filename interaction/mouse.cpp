#include "interaction/mouse.h"

#include "interaction/drag.h"
#include "interaction/hit_test.h"
#include "scene/rounding.h"

namespace vevuvi {

namespace {

// The highest-ordered drag decides.
Redraw Drag(SceneState& scene, double x, double y) {
  if (scene.DragObjectTip) return DragTo(scene, Movable::ObjectHeight, x, y);
  if (scene.DragObject) return DragTo(scene, Movable::Object, x, y);
  if (scene.DragLens) return DragTo(scene, Movable::Lens, x, y);
  if (scene.DragFocus) return DragTo(scene, Movable::Focus, x, y);
  return DragTo(scene, Movable::Axis, x, y);
}

// Hides a hint that is on the screen; a hint left there would point at nothing.
Redraw HideHint(SceneState& scene) {
  if (!scene.HintVisible) return Redraw::No;
  scene.HintVisible = false;
  return Redraw::Yes;
}

Redraw Hover(SceneState& scene, CursorPort& cursor, double x, double y) {
  const Target target = HitTest(scene, x, y);
  cursor.SetCursorShape(CursorFor(target));  // once per move: each set reaches the display
  if (target != Target::None) {
    // Redrawn on every move over a band, so that the hint follows the pointer.
    scene.HintVisible = true;
    scene.HintX = x + kHintOffset;
    scene.HintY = RoundToInt16Clamped(y + kHintOffset);
    return Redraw::Yes;
  }
  return HideHint(scene);
}

}  // namespace

Redraw MousePress(SceneState& scene, CursorPort& cursor, double x, double y) {
  const Target target = HitTest(scene, x, y);
  switch (target) {
    case Target::ObjectTip: scene.DragObjectTip = true; break;
    case Target::Object: scene.DragObject = true; break;
    case Target::Lens: scene.DragLens = true; break;
    case Target::Focus: scene.DragFocus = true; break;
    case Target::Axis: scene.DragAxis = true; break;
    case Target::None: break;
  }
  if (target != Target::None) cursor.SetCursorShape(CursorFor(target));

  return HideHint(scene);
}

Redraw MouseMove(SceneState& scene, CursorPort& cursor, double x, double y) {
  return AnyDrag(scene) ? Drag(scene, x, y) : Hover(scene, cursor, x, y);
}

void MouseRelease(SceneState& scene, CursorPort& cursor) {
  EndAllDrags(scene);
  cursor.SetCursorShape(CursorShape::DefaultArrow);
}

Redraw MouseLeave(SceneState& scene) { return HideHint(scene); }

}  // namespace vevuvi
