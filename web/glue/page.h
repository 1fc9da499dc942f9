#pragma once

#include "render/drawing_surface.h"
#include "scene/scene_state.h"

namespace vevuvi::web {

// The page's scene, as its entry points leave it.
SceneState& PageScene();

// The menu's switches in force, and the area the canvas shows, in the
// scene's pixels (CSS pixels).
const Switches& PageSwitches();
Extent PageArea();

// Draws the scene on the canvas now.
void DrawPage();

}  // namespace vevuvi::web
