#pragma once

#include "interaction/mouse.h"
#include "render/drawing_surface.h"
#include "scene/scene_state.h"

namespace vevuvi::web {

// The page's keyboard and screen-reader side of the scene, beside the mouse:
// the keyboard state behind the five hidden controls (page/scene_keys.js),
// the mark over the picture, and the controls' values and the summary
// handed to the page after every picture.

// Draws the keyboard mark over a scene already drawn, while the keys are in use.
void DrawKeyboardOverlay(DrawingSurface& surface, const SceneState& scene);

// A picture is on the canvas: the page reads the controls' values and the
// summary anew, at most once a frame.
void SceneShown();

// The pointer was pressed, or moved to a new place: the mark goes. A move
// to where the pointer already was (a browser's synthetic one after a
// layout change) is no move.
[[nodiscard]] Redraw PointerPressed(double x, double y);
[[nodiscard]] Redraw PointerMoved(double x, double y);

}  // namespace vevuvi::web
