#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "scene/scene_state.h"

namespace vevuvi {

// Which way an arrow points from its foot on the axis to its tip, and so
// which way its head opens.
enum class ArrowDirection { Up, Down };

// An object of zero height counts as upright.
ArrowDirection ObjectDirection(double objectHeight);

// The sign that turns a head stroke's reach into screen y for an arrow
// pointing `direction`: -1 for up (y grows downward), +1 for down.
constexpr int ScreenSign(ArrowDirection direction) {
  return direction == ArrowDirection::Up ? -1 : 1;
}

// The image that the lens forms of the object arrow.
struct Image {
  double ImageX = 0;           // x of the image arrow's foot on the axis
  std::int16_t ImageTopY = 0;  // y of its tip, rounded half to even
  ArrowDirection Direction = ArrowDirection::Down;
};

// Why the lens forms no image of the object arrow.
enum class NoImage {
  ObjectAtLens,   // the object stands at the lens itself
  ObjectAtFocus,  // a converging lens, the object one focal length away: the rays leave parallel
  RaysCoincide,   // a zero-height object before a diverging lens: the two rays are one line
  TooFar,         // the rays cross so far away that the position is not a number
  TooTall,        // its tip lies beyond the 16-bit pixel range
};

// The image, or why there is none. Reads as an optional image, so that a
// drawing tests it and reaches through it as before.
class ImageOutcome {
 public:
  // Implicit, so that the optics return an image or a reason alike.
  ImageOutcome(const Image& image) : outcome_(image) {}
  ImageOutcome(NoImage reason) : outcome_(reason) {}

  explicit operator bool() const { return std::holds_alternative<Image>(outcome_); }
  const Image* operator->() const { return &std::get<Image>(outcome_); }
  // Empty when there is an image.
  std::optional<NoImage> Reason() const;

 private:
  std::variant<Image, NoImage> outcome_;
};

// Pure optics on the geometry of `scene` and the lens type.
ImageOutcome ComputeImage(const SceneGeometry& scene, LensType lens);

}  // namespace vevuvi
