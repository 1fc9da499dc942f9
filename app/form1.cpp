#include "app/form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPalette>

#include "app/form2.h"
#include "interaction/mouse.h"
#include "render/draw_scene.h"

namespace vevuvi {

Form1::Form1(std::unique_ptr<TextViewer> viewer, QWidget* parent)
    : QMainWindow(parent),
      viewer_(viewer ? std::move(viewer) : std::make_unique<SystemTextViewer>()) {
  setWindowTitle("Vevuvi dorivazada - Lent convergent - Lent divergent");
  clientArea_ = new ClientArea(*this, this);
  setCentralWidget(clientArea_);
  surface_.SetCursorWidget(clientArea_);
  const QPalette palette = clientArea_->palette();
  surface_.SetSystemColours(palette.color(QPalette::Base), palette.color(QPalette::Text));

  createActions();
  createMenus();
  // The client area is 563 x 316; the menu bar comes on top of it.
  resize(clientArea_->sizeHint().width(),
         clientArea_->sizeHint().height() + menuBar()->sizeHint().height());
}

void Form1::createActions() {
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
  mnuTrama = switchAction("mnuTrama", "&Trama", false);
  mnuFeixos = switchAction("mnuFeixos", "&Feixos de llum", true);
  mnuSortir = action("mnuSortir", "&Sortir");
  mnuConvergent = switchAction("mnuConvergent", "&Convergent", true);
  mnuConvergent->setEnabled(false);  // the type in force cannot be chosen again
  mnuDivergent = switchAction("mnuDivergent", "&Divergent", false);
  mnuAjuda = action("mnuAjuda", "&Ajuda");
  mnuAboutBox = action("mnuAboutBox", "&Parlant de...");

  connect(mnuTrama, &QAction::triggered, this, &Form1::mnuTrama_Click);
  connect(mnuFeixos, &QAction::triggered, this, &Form1::mnuFeixos_Click);
  connect(mnuSortir, &QAction::triggered, this, &Form1::mnuSortir_Click);
  connect(mnuConvergent, &QAction::triggered, this, &Form1::mnuConvergent_Click);
  connect(mnuDivergent, &QAction::triggered, this, &Form1::mnuDivergent_Click);
  connect(mnuAjuda, &QAction::triggered, this, &Form1::mnuAjuda_Click);
  connect(mnuAboutBox, &QAction::triggered, this, &Form1::mnuAboutBox_Click);
}

void Form1::createMenus() {
  mnuOpcions = menuBar()->addMenu("&Opcions");
  mnuOpcions->setObjectName("mnuOpcions");
  mnuOpcions->addAction(mnuTrama);
  mnuOpcions->addAction(mnuFeixos);
  mnuOpcions->addSeparator()->setObjectName("mnuRes");
  mnuOpcions->addAction(mnuSortir);

  mnuTipus = menuBar()->addMenu("&Tipus de lent");
  mnuTipus->setObjectName("mnuTipus");
  mnuTipus->addAction(mnuConvergent);
  mnuTipus->addAction(mnuDivergent);

  mnuAjuda0 = menuBar()->addMenu("&Ajuda");
  mnuAjuda0->setObjectName("mnuAjuda0");
  mnuAjuda0->addAction(mnuAjuda);
  mnuAjuda0->addSeparator()->setObjectName("mnuRes2");
  mnuAjuda0->addAction(mnuAboutBox);
}

Switches Form1::CurrentSwitches() const {
  return Switches{mnuConvergent->isChecked() ? LensType::Convergent : LensType::Divergent,
                  mnuTrama->isChecked(), mnuFeixos->isChecked()};
}

void Form1::Form_Load() {
  ResetScene();
  Form2::ShowModal();  // first and alone: this window is not shown yet
}

void Form1::ResetScene() {
  ResetSceneState(scene_);
  ShowLensType(LensType::Convergent);
}

// The four menu properties that hold the lens type always change together:
// the type in force is checked and greyed out, the other can be chosen.
void Form1::ShowLensType(LensType lens) {
  const bool convergent = lens == LensType::Convergent;
  mnuConvergent->setChecked(convergent);
  mnuDivergent->setChecked(!convergent);
  mnuConvergent->setEnabled(!convergent);
  mnuDivergent->setEnabled(convergent);
}

// Qt lets a widget draw only inside its paint event, so the redraw asks for
// that paint at once: it runs Form_Paint and is on the screen on return.
void Form1::DrawScene() { clientArea_->repaint(); }

void Form1::Form_Paint(QImage& target, qreal devicePixelRatio) {
  surface_.Begin(target, devicePixelRatio);
  vevuvi::DrawScene(surface_, scene_, CurrentSwitches());
  surface_.End();
}

void Form1::Form_MouseDown(QPointF p) {
  if (MousePress(scene_, surface_, p.x(), p.y()) == Redraw::Yes) DrawScene();
}

void Form1::Form_MouseMove(QPointF p) {
  if (MouseMove(scene_, surface_, p.x(), p.y()) == Redraw::Yes) DrawScene();
}

void Form1::Form_MouseUp(QPointF) { MouseRelease(scene_, surface_); }

// The menu has already flipped the item's check mark, which is the switch.
void Form1::mnuTrama_Click() { DrawScene(); }

void Form1::mnuFeixos_Click() { DrawScene(); }

void Form1::mnuConvergent_Click() {
  ShowLensType(LensType::Convergent);
  DrawScene();
}

void Form1::mnuDivergent_Click() {
  ShowLensType(LensType::Divergent);
  DrawScene();
}

void Form1::mnuAjuda_Click() { viewer_->Open(HelpFilePath()); }

void Form1::mnuAboutBox_Click() { Form2::ShowModal(); }

void Form1::mnuSortir_Click() {
  // Leaves the event loop at once: no close handler runs, nothing is asked.
  QCoreApplication::exit(0);
}

}  // namespace vevuvi
