#include "interaction/drag.h"

namespace vevuvi {

Redraw DragTo(SceneState& scene, Movable movable, double x, double y) {
  // The object, the lens and the focus move only within the scene's bounds;
  // a move that would break one changes nothing.
  const auto within = [&scene](double SceneState::*field, double value) {
    SceneState moved = scene;
    moved.*field = value;
    if (CheckBounds(moved)) return Redraw::No;
    scene.*field = value;
    return Redraw::Yes;
  };
  switch (movable) {
    case Movable::ObjectHeight:
      scene.ObjectHeight = scene.AxisY - y;  // through the axis to an inverted object
      return Redraw::Yes;
    case Movable::Object: return within(&SceneState::ObjectX, x);
    case Movable::Lens: return within(&SceneState::LensX, x);
    case Movable::Focus: return within(&SceneState::FocalLength, x - scene.LensX);
    case Movable::Axis:
      scene.AxisY = y;  // the object rides along, its height kept
      return Redraw::Yes;
  }
  return Redraw::No;
}

}  // namespace vevuvi
