#pragma once

#include "scene/scene_state.h"

namespace vevuvi::web {

// The page's scene, as its entry points leave it.
SceneState& PageScene();

// The switches as the page's entry points have left them.
const Switches& CurrentSwitches();

// Puts a whole scene in place of the current one, drags and hint at rest;
// draws it when `draw`, as any change does once the page is shown.
void ReplaceScene(const SceneState& geometry, const Switches& switches, bool draw);

}  // namespace vevuvi::web
