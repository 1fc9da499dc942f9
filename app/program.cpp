#include "app/program.h"

#include <QApplication>

#include "app/main_window.h"
#include "scene/scene_text.h"

namespace vevuvi {

int RunProgram(QApplication& app, const SceneSetup& scene) {
  MainWindow window;
  window.load();  // returns once the About dialog has been closed
  window.openScene(scene.Geometry, scene.SceneSwitches, scene.SceneExercise);
  window.show();
  // The keyboard goes to the window as it appears, also where no window
  // manager gives the focus to new windows (a bare X server).
  window.activateWindow();
  return app.exec();
}

}  // namespace vevuvi
