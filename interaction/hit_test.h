#pragma once

#include "interaction/cursor_port.h"
#include "scene/scene_state.h"

namespace vevuvi {

// Half-width of every grab band, in pixels. A point exactly this far away is
// outside: every band test is strict.
inline constexpr double kGrabHalfWidth = 5;

// What a press at a point would grab. The columns run the whole height of the
// window and the axis row its whole width.
enum class Target {
  None,
  ObjectTip,  // the object's height (only inside the object column)
  Object,     // the object, sideways
  Lens,       // the lens, sideways
  Focus,      // the image-side focal mark: the focal length
  Axis,       // the optical axis, up and down
  Prediction, // the exercise's mark, either way
};

// First match wins: the prediction mark while the image is hidden (a square
// around it), then the object column (its tip band inside it) before the
// lens column before the focus column before the axis row. A thing the
// exercise fixes is no target: the test goes on past it.
Target HitTest(const SceneState& scene, double x, double y);

// The arrow that tells which way a target can be dragged.
CursorShape CursorFor(Target target);

}  // namespace vevuvi
