#include "app/program.h"

#include <QAction>
#include <QApplication>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "scene/scene_text.h"

namespace vevuvi {

namespace {

// The scene's switches through the menu, as a user's choice would set them,
// so that the check marks and the picture agree.
void ChooseSwitches(MainWindow& window, const Switches& wanted) {
  if (wanted.Lens == LensType::Divergent) window.chooseDivergent();
  const Switches now = window.currentSwitches();
  if (wanted.ShowGrid != now.ShowGrid) window.findChild<QAction*>("gridAction")->trigger();
  if (wanted.ShowRays != now.ShowRays) window.findChild<QAction*>("raysAction")->trigger();
}

}  // namespace

int RunProgram(QApplication& app, const SceneSetup& scene) {
  MainWindow window;
  window.load();  // returns once the About dialog has been closed
  window.canvas()->setGeometry(scene.Geometry);
  ChooseSwitches(window, scene.SceneSwitches);
  window.show();
  // The keyboard goes to the window as it appears, also where no window
  // manager gives the focus to new windows (a bare X server).
  window.activateWindow();
  return app.exec();
}

}  // namespace vevuvi
