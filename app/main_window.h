#pragma once

#include <QMainWindow>

#include <memory>

#include "app/help_viewer.h"
#include "scene/scene_state.h"

class QAction;
class QMenu;

namespace vevuvi {

class MeasuresStrip;
class SceneCanvas;

// The main window: owns the menus and tells the canvas, which owns the scene,
// when a switch changes; the check marks follow the canvas's switches.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // `viewer` opens the help text; the system's viewer when none is given.
  explicit MainWindow(std::unique_ptr<TextViewer> viewer = nullptr, QWidget* parent = nullptr);

  // Runs once before the window is first shown: sets the start-up scene, then
  // shows the About dialog and returns when it has been closed.
  void load();

  // Puts a whole scene in place of the one shown, on the canvas; the menus'
  // check marks follow its switches and its exercise.
  void openScene(const SceneGeometry& geometry, const Switches& switches, const ExerciseState& exercise = {});

  SceneCanvas* canvas() const { return canvas_; }
  MeasuresStrip* measuresStrip() const { return measuresStrip_; }

  void setVisible(bool visible) override;
  // The switches as the menu check marks hold them.
  Switches currentSwitches() const;

 private slots:
  // The menu commands.
  void toggleGrid();
  void toggleRays();
  void toggleMeasures();
  void toggleCartesian();
  void toggleImageHidden();
  void chooseConvergent();
  void chooseDivergent();
  void openHelp();
  void showAbout();
  void exitProgram();
  void giveSceneTheKeyboard();
  // The canvas's scene has changed: the check marks show its switches.
  void showSwitches();
  // The canvas's exercise has changed: Amaga la imatge shows whether it hides.
  void showExercise();

 private:
  void createActions();
  void createMenus();

  void resetScene();
  void showLensType(LensType lens);
  // The strip below the scene shown or hidden, the window grown or shrunk by
  // its height so that the scene keeps its size.
  void showMeasuresStrip(bool shown);

  SceneCanvas* canvas_ = nullptr;
  MeasuresStrip* measuresStrip_ = nullptr;

  QMenu* optionsMenu_ = nullptr;
  QAction* gridAction_ = nullptr;
  QAction* raysAction_ = nullptr;
  QAction* measuresAction_ = nullptr;
  QAction* cartesianAction_ = nullptr;
  QAction* hideImageAction_ = nullptr;  // the exercise: predict, then see
  QAction* exitAction_ = nullptr;
  QMenu* lensTypeMenu_ = nullptr;
  QAction* convergentAction_ = nullptr;
  QAction* divergentAction_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QAction* helpAction_ = nullptr;
  QAction* aboutAction_ = nullptr;

  std::unique_ptr<TextViewer> viewer_;
};

}  // namespace vevuvi
