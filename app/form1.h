#pragma once

#include <QMainWindow>

#include "app/client_area.h"
#include "app/qt_surface.h"
#include "scene/scene_state.h"

class QAction;
class QMenu;

namespace vevuvi {

// The main window: holds the scene and the menus and forwards every event to
// the plain libraries (the mouse to interaction/, the picture to render/).
class Form1 final : public QMainWindow, private ClientAreaEvents {
 public:
  explicit Form1(QWidget* parent = nullptr);

  // Load step: runs once before the window is first shown.
  void Form_Load();

  const SceneState& Scene() const { return scene_; }
  // The switches as the menu check marks hold them.
  Switches CurrentSwitches() const;
  ClientArea* Client() const { return clientArea_; }
  // The picture of the last redraw, in device pixels.
  const QImage& Picture() const override { return surface_.Image(); }

  // Menu commands.
  void mnuTrama_Click();
  void mnuFeixos_Click();
  void mnuConvergent_Click();
  void mnuDivergent_Click();
  void mnuSortir_Click();

 private:
  void createActions();
  void createMenus();

  void ResetScene();
  void DrawScene();

  void Form_Paint() override;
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
};

}  // namespace vevuvi
