#include "scene/movable.h"

#include <algorithm>

namespace vevuvi {

double MovableValue(const SceneGeometry& s, Movable movable) {
  switch (movable) {
    case Movable::Object: return s.ObjectX;
    case Movable::ObjectHeight: return s.ObjectHeight;
    case Movable::Lens: return s.LensX;
    case Movable::Focus: return s.FocalLength;
    case Movable::Axis: return s.AxisY;
  }
  return 0;
}

ValueRange MovableRange(const SceneState& s, Movable movable, double width, double height) {
  const double value = MovableValue(s, movable);
  const auto around = [value](double low, double high) {
    return ValueRange{std::min(low, value), std::max(high, value)};
  };
  switch (movable) {
    // The drags keep the object more than one pixel left of the lens, and the
    // lens more than one pixel right of the object.
    case Movable::Object: return around(0, s.LensX - 1);
    case Movable::Lens: return around(s.ObjectX + 1, width);
    // A tip anywhere from the area's bottom edge to its top edge.
    case Movable::ObjectHeight: return around(s.AxisY - height, s.AxisY);
    case Movable::Focus: return around(0, width - s.LensX);
    case Movable::Axis: return around(0, height);
  }
  return {};
}

}  // namespace vevuvi
