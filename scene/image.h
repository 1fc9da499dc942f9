#pragma once

#include <cstdint>
#include <optional>

#include "scene/scene_state.h"

namespace vevuvi {

// +1 draws an arrowhead pointing up from its tip, -1 one pointing down.
// An object of zero height counts as upright.
int ObjectHeadSign(double objectHeight);

// The image that the lens forms of the object arrow.
struct Image {
  double ImageX = 0;           // x of the image arrow's foot on the axis
  std::int16_t ImageTopY = 0;  // y of its tip, rounded half to even
  int ImageHeadSign = 1;       // +1: the head points down; -1: up
};

// Pure optics on the geometry of `scene` and the lens type. Empty when the
// lens forms no image: the object at the lens; a converging lens with the
// object exactly one focal length away (the rays leave parallel); a zero-height
// object in front of a diverging lens (the two rays coincide); or a tip too far
// away to be held in the 16-bit pixel range.
std::optional<Image> ComputeImage(const SceneState& scene, LensType lens);

}  // namespace vevuvi
