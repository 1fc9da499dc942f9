#include "interaction/hit_test.h"

namespace vevuvi {

namespace {
bool Near(double value, double centre) {
  return centre - kGrabHalfWidth < value && value < centre + kGrabHalfWidth;
}
}  // namespace

Target HitTest(const SceneState& scene, double x, double y) {
  const ExerciseState& exercise = scene.Exercise;
  if (exercise.ImageHidden && exercise.Prediction && Near(x, exercise.Prediction->X) &&
      Near(y, exercise.Prediction->Y)) {
    return Target::Prediction;
  }
  const auto free = [&exercise](Movable movable) { return !exercise.Fixed.Has(movable); };
  if (Near(x, scene.ObjectX)) {
    if (Near(y, scene.AxisY - scene.ObjectHeight) && free(Movable::ObjectHeight)) return Target::ObjectTip;
    if (free(Movable::Object)) return Target::Object;
  }
  if (Near(x, scene.LensX) && free(Movable::Lens)) return Target::Lens;
  if (Near(x, scene.LensX + scene.FocalLength) && free(Movable::Focus)) return Target::Focus;
  if (Near(y, scene.AxisY) && free(Movable::Axis)) return Target::Axis;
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
    case Target::Prediction: return CursorShape::Move;
    case Target::None:
      break;
  }
  return CursorShape::DefaultArrow;
}

}  // namespace vevuvi
