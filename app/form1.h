#pragma once

#include <QMainWindow>

#include <memory>

#include "app/client_area.h"
#include "app/help_viewer.h"
#include "app/qt_surface.h"
#include "scene/scene_state.h"

class QAction;
class QMenu;

namespace vevuvi {

// The main window: holds the scene and the menus and forwards every event to
// the plain libraries (the mouse to interaction/, the picture to render/).
class Form1 final : public QMainWindow, private ClientAreaEvents {
  Q_OBJECT

 public:
  // `viewer` opens the help text; the system's viewer when none is given.
  explicit Form1(std::unique_ptr<TextViewer> viewer = nullptr, QWidget* parent = nullptr);

  // Load step: runs once before the window is first shown. Sets the start-up
  // scene, then shows the About dialog and returns when it has been closed.
  void Form_Load();

  const SceneState& Scene() const { return scene_; }
  // The switches as the menu check marks hold them.
  Switches CurrentSwitches() const;
  ClientArea* Client() const { return clientArea_; }

  // Menu commands.
  void mnuTrama_Click();
  void mnuFeixos_Click();
  void mnuConvergent_Click();
  void mnuDivergent_Click();
  void mnuSortir_Click();
  void mnuAjuda_Click();
  void mnuAboutBox_Click();

 private:
  void createActions();
  void createMenus();

  void ResetScene();
  void ShowLensType(LensType lens);
  // Redraws the whole scene on the screen, now.
  void DrawScene();

  void Form_Paint(QImage& target, qreal devicePixelRatio) override;
  void Form_MouseDown(QPointF position) override;
  void Form_MouseMove(QPointF position) override;
  void Form_MouseUp(QPointF position) override;

  SceneState scene_;
  QtSurface surface_;
  ClientArea* clientArea_ = nullptr;

  QMenu* mnuOpcions = nullptr;
  QAction* mnuTrama = nullptr;
  QAction* mnuFeixos = nullptr;
  QAction* mnuSortir = nullptr;
  QMenu* mnuTipus = nullptr;
  QAction* mnuConvergent = nullptr;
  QAction* mnuDivergent = nullptr;
  QMenu* mnuAjuda0 = nullptr;
  QAction* mnuAjuda = nullptr;
  QAction* mnuAboutBox = nullptr;

  std::unique_ptr<TextViewer> viewer_;
};

}  // namespace vevuvi
