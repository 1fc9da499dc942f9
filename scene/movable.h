#pragma once

#include <array>

#include "scene/scene_state.h"

namespace vevuvi {

// Movable and kMovables, the five things a student can move, are declared
// with the scene state, whose exercise can fix them.

// Pixels per arrow press; with Shift held, the coarse step. Here, beside the
// things they move, so that the key line that names the step reads it too.
inline constexpr double kKeyStep = 1;
inline constexpr double kCoarseKeyStep = 10;
// The key that has the whole scene read aloud, in words (scene/description.h),
// beside the keys that move; the key line names it.
inline constexpr char kSummaryKey = 'R';

// The number that moving the thing changes, in client-area pixels: the
// object's x, its signed height, the lens's x, the focal length, the axis's y.
double MovableValue(const SceneGeometry& scene, Movable movable);

// The values the thing can take in the scene as it is: a drag's own bound on
// the side that has one (the object left of the lens, the lens right of the
// object, a positive focal length), the edge of the visible area on a side
// that has none. A drag can go past the area's edge, so the range widens to
// hold the value wherever it is.
struct ValueRange {
  double Minimum = 0;
  double Maximum = 0;
};
ValueRange MovableRange(const SceneState& scene, Movable movable, double areaWidth, double areaHeight);

}  // namespace vevuvi
