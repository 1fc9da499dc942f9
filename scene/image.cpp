#include "scene/image.h"

#include <cmath>

#include "scene/rounding.h"

namespace vevuvi {

ArrowDirection ObjectDirection(double objectHeight) {
  return objectHeight < 0 ? ArrowDirection::Down : ArrowDirection::Up;
}

namespace {

// The thin-lens equation solved for the image position, 1/u + 1/v = 1/f, in
// the form that also marks where the central ray and the refracted parallel
// ray cross: x = (u * LensX - f * ObjectX) / (u - f).
ImageOutcome ConvergentImage(const SceneGeometry& s) {
  const double u = s.LensX - s.ObjectX;
  const double f = s.FocalLength;
  const double h = s.ObjectHeight;
  if (u == f) return NoImage::ObjectAtFocus;  // parallel rays

  const double p = (s.LensX * u) / f;
  const double n = s.ObjectX - p;
  const double d = 1 - u / f;
  const double imageX = n / d;
  if (!std::isfinite(imageX)) return NoImage::TooFar;

  // The tip lies on the central ray, which goes undeflected through the lens.
  const auto top = RoundToInt16((s.AxisY - h) + ((imageX - s.ObjectX) / u) * h);
  if (!top) return NoImage::TooTall;

  // An object inside the focal length gives a virtual image, on its own side
  // and upright; beyond it, a real one, inverted. Decided from u and f, not
  // from where imageX lands: with a focal length far beyond u the image
  // stands on the object, and the two x can be the same double.
  const bool virtualImage = u < f;
  const ArrowDirection object = ObjectDirection(h);
  const ArrowDirection image =
      virtualImage ? object : (object == ArrowDirection::Up ? ArrowDirection::Down : ArrowDirection::Up);
  return Image{imageX, *top, image};
}

// Lines as heights above the axis, H(x) = m * x + b. The image tip is where the
// central ray meets the backward extension of the refracted parallel ray,
// which seems to come from the object-side focus. Both intercepts stay
// unrounded so that the arrow stands exactly where the drawn rays cross, and
// an object at one focal length is imaged like any other (at half of it).
ImageOutcome DivergentImage(const SceneGeometry& s) {
  const double u = s.LensX - s.ObjectX;
  const double f = s.FocalLength;
  const double h = s.ObjectHeight;

  const double m2 = (-h) / u;  // through the tip and the lens centre
  const double b2 = h - m2 * s.ObjectX;
  const double m1 = h / f;  // through the object-side focus and (LensX, h)
  if (m1 == m2) return NoImage::RaysCoincide;  // only when h is 0
  const double b1 = (-m1) * (s.LensX - f);

  const double imageX = (b2 - b1) / (m1 - m2);
  if (!std::isfinite(imageX)) return NoImage::TooFar;
  const auto top = RoundToInt16(s.AxisY - (m2 * imageX + b2));
  if (!top) return NoImage::TooTall;

  // Always virtual and upright: the arrow points as the object does, also
  // when it is too short to leave the axis's pixel row.
  return Image{imageX, *top, ObjectDirection(h)};
}

}  // namespace

std::optional<NoImage> ImageOutcome::Reason() const {
  if (const auto* reason = std::get_if<NoImage>(&outcome_)) return *reason;
  return std::nullopt;
}

ImageOutcome ComputeImage(const SceneGeometry& scene, LensType lens) {
  if (scene.ObjectX == scene.LensX) return NoImage::ObjectAtLens;
  return lens == LensType::Convergent ? ConvergentImage(scene) : DivergentImage(scene);
}

}  // namespace vevuvi
