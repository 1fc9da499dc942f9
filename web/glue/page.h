#pragma once

#include "scene/scene_state.h"

namespace vevuvi::web {

// The scene as the page's entry points have left it.
const SceneState& CurrentScene();

}  // namespace vevuvi::web
