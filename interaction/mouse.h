#pragma once

#include "interaction/cursor_port.h"
#include "scene/scene_state.h"

namespace vevuvi {

// Whether the caller must redraw the scene after a mouse step.
enum class Redraw { No, Yes };

// The three mouse steps of the main window. Positions are client-area pixels,
// unrounded, and may lie far outside the window while a button is held. The
// button is never looked at: any button drags, any release ends every drag.

// Starts the drag of whatever lies under the pointer and hides the hint. Flags
// set by a press of another button stay set. Redraws only to take a hint that
// is on the screen away, or, while the image is hidden, for a press on
// nothing: that places the prediction mark there and drags it.
[[nodiscard]] Redraw MousePress(SceneState& scene, CursorPort& cursor, double x, double y);

// With a drag on: applies the pointer to the dragged element, unless that would
// break the scene's bounds, in which case nothing happens. With none: shows the
// band's arrow under the pointer and the hint beside it.
[[nodiscard]] Redraw MouseMove(SceneState& scene, CursorPort& cursor, double x, double y);

// Ends every drag and restores the default arrow; the picture stays as it is.
void MouseRelease(SceneState& scene, CursorPort& cursor);

// The pointer has left the client area with no button held: a hint on the
// screen goes, since it would point at nothing. Drags go on (the window keeps
// the pointer while a button is held).
[[nodiscard]] Redraw MouseLeave(SceneState& scene);

}  // namespace vevuvi
