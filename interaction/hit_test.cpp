#include "interaction/hit_test.h"

namespace vevuvi {

namespace {
bool Near(double value, double centre) {
  return centre - kGrabHalfWidth < value && value < centre + kGrabHalfWidth;
}
}  // namespace

Target HitTest(const SceneState& scene, double x, double y) {
  if (Near(x, scene.ObjectX)) {
    return Near(y, scene.AxisY - scene.ObjectHeight) ? Target::ObjectTip : Target::Object;
  }
  if (Near(x, scene.LensX)) return Target::Lens;
  if (Near(x, scene.LensX + scene.FocalLength)) return Target::Focus;
  if (Near(y, scene.AxisY)) return Target::Axis;
  return Target::None;
}

CursorShape CursorFor(Target target) {
  switch (target) {
    case Target::ObjectTip:
    case Target::Axis:
      return CursorShape::VerticalResize;
    case Target::Object:
    case Target::Lens:
    case Target::Focus:
      return CursorShape::HorizontalResize;
    case Target::None:
      break;
  }
  return CursorShape::DefaultArrow;
}

}  // namespace vevuvi
