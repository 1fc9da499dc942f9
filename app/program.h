#pragma once

#include "scene/scene_text.h"

class QApplication;

namespace vevuvi {

// The program's start-up and run: the main window's load step (the scene's
// start-up values, then the About dialog, alone), the scene asked for, the
// window, the event loop.
int RunProgram(QApplication& app, const SceneSetup& scene = {});

}  // namespace vevuvi
