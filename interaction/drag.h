#pragma once

#include "interaction/mouse.h"
#include "scene/movable.h"
#include "scene/scene_state.h"

namespace vevuvi {

// Applies a pointer at (x, y), in client-area pixels, to `movable` as its drag
// does: the object, the lens and the focus follow x, the object's height and
// the axis follow y. A move that would break the scene's bounds changes
// nothing and asks for no redraw. Every change of the geometry, by the mouse
// or by a key, goes through here.
// A thing the exercise fixes does not move.
[[nodiscard]] Redraw DragTo(SceneState& scene, Movable movable, double x, double y);

// Puts the exercise's mark at (x, y), kept inside the area a scene text
// accepts; redraws when it moved.
[[nodiscard]] Redraw MovePredictionTo(SceneState& scene, double x, double y);

}  // namespace vevuvi
