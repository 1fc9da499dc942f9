#include "app/program.h"

#include <QAction>
#include <QApplication>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "scene/scene_text.h"

namespace vevuvi {

void OpenScene(MainWindow& window, const SceneSetup& scene) {
  window.canvas()->setGeometry(scene.Geometry);
  const Switches& wanted = scene.SceneSwitches;
  if (wanted.Lens == LensType::Divergent) window.chooseDivergent();
  const Switches now = window.currentSwitches();
  if (wanted.ShowGrid != now.ShowGrid) window.findChild<QAction*>("gridAction")->trigger();
  if (wanted.ShowRays != now.ShowRays) window.findChild<QAction*>("raysAction")->trigger();
}

int RunProgram(QApplication& app, const SceneSetup& scene) {
  MainWindow window;
  window.load();  // returns once the About dialog has been closed
  OpenScene(window, scene);
  window.show();
  // The keyboard goes to the window as it appears, also where no window
  // manager gives the focus to new windows (a bare X server).
  window.activateWindow();
  return app.exec();
}

}  // namespace vevuvi
