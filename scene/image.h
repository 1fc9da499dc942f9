#pragma once

#include <cstdint>
#include <optional>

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

// Pure optics on the geometry of `scene` and the lens type. Empty when the
// lens forms no image: the object at the lens; a converging lens with the
// object exactly one focal length away (the rays leave parallel); a zero-height
// object in front of a diverging lens (the two rays coincide); or a tip too far
// away to be held in the 16-bit pixel range.
std::optional<Image> ComputeImage(const SceneState& scene, LensType lens);

}  // namespace vevuvi
