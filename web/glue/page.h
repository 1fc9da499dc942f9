#pragma once

#include "scene/scene_state.h"

namespace vevuvi::web {

// The page's scene, as its entry points leave it.
SceneState& PageScene();

}  // namespace vevuvi::web
