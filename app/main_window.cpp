#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "app/measures_strip.h"
#include "app/menu_accessible.h"
#include "app/scene_canvas.h"
#include "scene/description.h"

namespace vevuvi {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

MainWindow::MainWindow(std::unique_ptr<TextViewer> viewer, QWidget* parent)
    : QMainWindow(parent),
      viewer_(viewer ? std::move(viewer) : std::make_unique<SystemTextViewer>()) {
  setWindowTitle("Vevuvi dorivazada - Lent convergent - Lent divergent");
  // The scene on top, the strip of its measures below it when asked for.
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  canvas_ = new SceneCanvas(client);
  measuresStrip_ = new MeasuresStrip(client);
  measuresStrip_->hide();
  column->addWidget(canvas_);
  column->addWidget(measuresStrip_);
  setCentralWidget(client);
  canvas_->setFocus();  // the keyboard goes to the scene whenever this window has it
  // The strip, not this window, receives the changes: the canvas may still
  // send one while this window is being destroyed, and the strip outlives it.
  // Hiding the image takes the image's numbers off the strip too.
  const auto showMeasures = [canvas = canvas_, strip = measuresStrip_] {
    if (!strip->isHidden()) strip->showMeasures(canvas->scene(), canvas->switches());
  };
  connect(canvas_, &SceneCanvas::sceneChanged, measuresStrip_, showMeasures);
  connect(canvas_, &SceneCanvas::exerciseChanged, measuresStrip_, showMeasures);

  createActions();
  createMenus();
  connect(canvas_, &SceneCanvas::sceneChanged, this, &MainWindow::showSwitches);
  connect(canvas_, &SceneCanvas::exerciseChanged, this, &MainWindow::showExercise);
}

void MainWindow::setVisible(bool visible) {
  // The menu bar and the window's size come when the window is first shown,
  // not when it is made: a menu bar loads Qt's image plugins for its overflow
  // button's icon, and its height needs the menu font, neither of which the
  // About dialog shown before this window has any use for.
  if (visible && menuBar()->actions().isEmpty()) {
    for (QMenu* menu : {optionsMenu_, lensTypeMenu_, helpMenu_}) menuBar()->addMenu(menu);
  }
  // The client area is the canvas's; the menu bar comes on top of it. A size
  // given before the first showing is kept.
  if (visible && !testAttribute(Qt::WA_Resized)) {
    const int strip = measuresStrip_->isHidden() ? 0 : measuresStrip_->height();
    resize(canvas_->sizeHint().width(), canvas_->sizeHint().height() + menuBar()->sizeHint().height() + strip);
  }
  QMainWindow::setVisible(visible);
}

void MainWindow::createActions() {
  const auto action = [this](const char* objectName, const QString& caption) {
    auto* a = new QAction(caption, this);
    a->setObjectName(objectName);
    return a;
  };
  // Check marks are the scene's switches. The menu flips a checkable item's
  // mark before its handler runs.
  const auto switchAction = [&](const char* objectName, const QString& caption, bool checked) {
    QAction* a = action(objectName, caption);
    a->setCheckable(true);
    a->setChecked(checked);
    return a;
  };
  gridAction_ = switchAction("gridAction", "&Trama", false);
  raysAction_ = switchAction("raysAction", "&Feixos de llum", true);
  measuresAction_ = switchAction("measuresAction", "&Mesures", false);
  cartesianAction_ = switchAction("cartesianAction", "Conveni c&artesià", false);
  hideImageAction_ = switchAction("hideImageAction", "Amaga la &imatge", false);
  exitAction_ = action("exitAction", "&Sortir");
  convergentAction_ = switchAction("convergentAction", "&Convergent", true);
  convergentAction_->setEnabled(false);  // the type in force cannot be chosen again
  divergentAction_ = switchAction("divergentAction", "&Divergent", false);
  helpAction_ = action("helpAction", "&Ajuda");
  aboutAction_ = action("aboutAction", "&Parlant de...");

  connect(gridAction_, &QAction::triggered, this, &MainWindow::toggleGrid);
  connect(raysAction_, &QAction::triggered, this, &MainWindow::toggleRays);
  connect(measuresAction_, &QAction::triggered, this, &MainWindow::toggleMeasures);
  connect(cartesianAction_, &QAction::triggered, this, &MainWindow::toggleCartesian);
  connect(hideImageAction_, &QAction::triggered, this, &MainWindow::toggleImageHidden);
  connect(exitAction_, &QAction::triggered, this, &MainWindow::exitProgram);
  connect(convergentAction_, &QAction::triggered, this, &MainWindow::chooseConvergent);
  connect(divergentAction_, &QAction::triggered, this, &MainWindow::chooseDivergent);
  connect(helpAction_, &QAction::triggered, this, &MainWindow::openHelp);
  connect(aboutAction_, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::createMenus() {
  const auto menu = [this](const char* objectName, const QString& title) {
    auto* m = new QMenu(title, this);
    m->setObjectName(objectName);
    // A menu bar left in keyboard mode by an Escape keeps the keyboard after
    // a choice made from it; the scene takes it back once the menu is gone.
    connect(m, &QMenu::triggered, this, &MainWindow::giveSceneTheKeyboard, Qt::QueuedConnection);
    return m;
  };
  optionsMenu_ = menu("optionsMenu", "&Opcions");
  optionsMenu_->addAction(gridAction_);
  optionsMenu_->addAction(raysAction_);
  optionsMenu_->addAction(measuresAction_);
  optionsMenu_->addAction(cartesianAction_);
  optionsMenu_->addAction(hideImageAction_);
  optionsMenu_->addSeparator();
  optionsMenu_->addAction(exitAction_);

  lensTypeMenu_ = menu("lensTypeMenu", "&Tipus de lent");
  lensTypeMenu_->addAction(convergentAction_);
  lensTypeMenu_->addAction(divergentAction_);

  helpMenu_ = menu("helpMenu", "&Ajuda");
  helpMenu_->addAction(helpAction_);
  helpMenu_->addSeparator();
  helpMenu_->addAction(aboutAction_);

  // Each switch says what it does now, on or off; each lens type, the type
  // in force, which is greyed out and which the keys pass by.
  describeMenuItem(optionsMenu_, gridAction_, [this] { return FromUtf8(GridSentence(gridAction_->isChecked())); });
  describeMenuItem(optionsMenu_, raysAction_, [this] { return FromUtf8(RaysSentence(raysAction_->isChecked())); });
  describeMenuItem(optionsMenu_, measuresAction_,
                   [this] { return FromUtf8(MeasuresSentence(measuresAction_->isChecked())); });
  describeMenuItem(optionsMenu_, cartesianAction_,
                   [this] { return FromUtf8(ConventionSentence(cartesianAction_->isChecked())); });
  describeMenuItem(optionsMenu_, hideImageAction_,
                   [this] { return FromUtf8(ImageHiddenSentence(hideImageAction_->isChecked())); });
  const auto typeInForce = [this] { return FromUtf8(LensWords(currentSwitches().Lens)) + " en ús."; };
  describeMenuItem(lensTypeMenu_, convergentAction_, typeInForce);
  describeMenuItem(lensTypeMenu_, divergentAction_, typeInForce);
}

Switches MainWindow::currentSwitches() const {
  return Switches{.Lens = convergentAction_->isChecked() ? LensType::Convergent : LensType::Divergent,
                  .ShowGrid = gridAction_->isChecked(),
                  .ShowRays = raysAction_->isChecked(),
                  .ShowMeasures = measuresAction_->isChecked(),
                  .Cartesian = cartesianAction_->isChecked()};
}

void MainWindow::load() {
  resetScene();
  AboutDialog::showModal(nullptr);  // first and alone: this window is not shown yet
}

void MainWindow::openScene(const SceneGeometry& geometry, const Switches& switches, const ExerciseState& exercise) {
  canvas_->setGeometry(geometry, exercise);
  canvas_->setSwitches(switches);
}

void MainWindow::showExercise() { hideImageAction_->setChecked(canvas_->scene().Exercise.ImageHidden); }

void MainWindow::showSwitches() {
  const Switches& switches = canvas_->switches();
  if (switches == currentSwitches()) return;  // a move of the geometry, or a menu's own switch
  showLensType(switches.Lens);
  gridAction_->setChecked(switches.ShowGrid);
  raysAction_->setChecked(switches.ShowRays);
  measuresAction_->setChecked(switches.ShowMeasures);
  cartesianAction_->setChecked(switches.Cartesian);
  showMeasuresStrip(switches.ShowMeasures);
}

void MainWindow::resetScene() {
  canvas_->resetScene();
  showLensType(LensType::Convergent);
}

// The four menu properties that hold the lens type always change together:
// the type in force is checked and greyed out, the other can be chosen.
void MainWindow::showLensType(LensType lens) {
  const bool convergent = lens == LensType::Convergent;
  convergentAction_->setChecked(convergent);
  divergentAction_->setChecked(!convergent);
  convergentAction_->setEnabled(!convergent);
  divergentAction_->setEnabled(convergent);
}

// The menu has already flipped the item's check mark, which is the switch.
void MainWindow::toggleGrid() { canvas_->setSwitches(currentSwitches()); }

void MainWindow::toggleRays() { canvas_->setSwitches(currentSwitches()); }

void MainWindow::toggleMeasures() {
  showMeasuresStrip(measuresAction_->isChecked());
  canvas_->setSwitches(currentSwitches());
}

void MainWindow::toggleCartesian() { canvas_->setSwitches(currentSwitches()); }

void MainWindow::showMeasuresStrip(bool shown) {
  if (shown == !measuresStrip_->isHidden()) return;
  const int change = shown ? measuresStrip_->height() : -measuresStrip_->height();
  if (shown) measuresStrip_->showMeasures(canvas_->scene(), canvas_->switches());
  measuresStrip_->setVisible(shown);
  // Before its first showing the window takes its size from what it holds.
  if (isVisible() || testAttribute(Qt::WA_Resized)) resize(width(), height() + change);
}

void MainWindow::toggleImageHidden() { canvas_->setImageHidden(hideImageAction_->isChecked()); }

void MainWindow::chooseConvergent() {
  showLensType(LensType::Convergent);
  canvas_->setSwitches(currentSwitches());
}

void MainWindow::chooseDivergent() {
  showLensType(LensType::Divergent);
  canvas_->setSwitches(currentSwitches());
}

// Once the menu has closed: a focus given while the popup is still up goes
// back to the menu bar when it closes; and the window system may have left
// the keyboard with the closed popup.
void MainWindow::giveSceneTheKeyboard() {
  if (QApplication::activePopupWidget()) {
    QMetaObject::invokeMethod(this, &MainWindow::giveSceneTheKeyboard, Qt::QueuedConnection);
    return;
  }
  canvas_->setFocus(Qt::PopupFocusReason);
  activateWindow();  // as after the About dialog: the closed popup may have taken the activation
}

void MainWindow::openHelp() { viewer_->open(HelpFilePath()); }

void MainWindow::showAbout() {
  AboutDialog::showModal(this);
  // The keyboard comes back here, also where no window manager returns it.
  activateWindow();
}

void MainWindow::exitProgram() {
  // Leaves the event loop at once: no close handler runs, nothing is asked.
  QCoreApplication::exit(0);
}

}  // namespace vevuvi
