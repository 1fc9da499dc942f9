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
std::optional<Image> ConvergentImage(const SceneState& s) {
  const double u = s.LensX - s.ObjectX;
  const double f = s.FocalLength;
  const double h = s.ObjectHeight;
  if (u == f) return std::nullopt;  // object at the focus: parallel rays

  const double p = (s.LensX * u) / f;
  const double n = s.ObjectX - p;
  const double d = 1 - u / f;
  const double imageX = n / d;
  if (!std::isfinite(imageX)) return std::nullopt;

  // The tip lies on the central ray, which goes undeflected through the lens.
  const auto top = RoundToInt16((s.AxisY - h) + ((imageX - s.ObjectX) / u) * h);
  if (!top) return std::nullopt;

  // A real image is inverted; a virtual one, on the object's side, upright.
  const bool upright = s.ObjectX > imageX;
  const ArrowDirection object = ObjectDirection(h);
  const ArrowDirection image =
      upright ? object : (object == ArrowDirection::Up ? ArrowDirection::Down : ArrowDirection::Up);
  return Image{imageX, *top, image};
}

// Lines as heights above the axis, H(x) = m * x + b. The image tip is where the
// central ray meets the backward extension of the refracted parallel ray,
// which seems to come from the object-side focus. Both intercepts stay
// unrounded so that the arrow stands exactly where the drawn rays cross, and
// an object at one focal length is imaged like any other (at half of it).
std::optional<Image> DivergentImage(const SceneState& s) {
  const double u = s.LensX - s.ObjectX;
  const double f = s.FocalLength;
  const double h = s.ObjectHeight;

  const double m2 = (-h) / u;  // through the tip and the lens centre
  const double b2 = h - m2 * s.ObjectX;
  const double m1 = h / f;  // through the object-side focus and (LensX, h)
  if (m1 == m2) return std::nullopt;  // only when h is 0: the rays coincide
  const double b1 = (-m1) * (s.LensX - f);

  const double imageX = (b2 - b1) / (m1 - m2);
  if (!std::isfinite(imageX)) return std::nullopt;
  const auto top = RoundToInt16(s.AxisY - (m2 * imageX + b2));
  if (!top) return std::nullopt;

  return Image{imageX, *top, *top > s.AxisY ? ArrowDirection::Down : ArrowDirection::Up};
}

}  // namespace

std::optional<Image> ComputeImage(const SceneState& scene, LensType lens) {
  if (scene.ObjectX == scene.LensX) return std::nullopt;
  return lens == LensType::Convergent ? ConvergentImage(scene) : DivergentImage(scene);
}

}  // namespace vevuvi
