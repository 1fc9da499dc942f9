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

// Puts a whole scene in place of the current one, drags and hint at rest;
// draws it when `draw`, as any change does once the page is shown.
void ReplaceScene(const SceneState& geometry, const Switches& switches, bool draw);

}  // namespace vevuvi::web
