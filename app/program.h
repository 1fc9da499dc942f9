#pragma once

#include "scene/scene_text.h"

class QApplication;

namespace vevuvi {

class MainWindow;

// Puts `scene` in the window after its load step: the geometry on the
// canvas, the switches through the menus, as a user's choice sets them, so
// that the check marks and the picture agree.
void OpenScene(MainWindow& window, const SceneSetup& scene);

// The program's start-up and run: the main window's load step (the scene's
// start-up values, then the About dialog, alone), the scene asked for, the
// window, the event loop.
int RunProgram(QApplication& app, const SceneSetup& scene = {});

}  // namespace vevuvi
