#include "app/main_window.h"
#include "app/scene_canvas.h"

#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include "app/about_dialog.h"
#include "render/colour.h"
#include "app/modal.h"
#include "support/offscreen_main.h"

using namespace vevuvi;

namespace {

QColor Rgb(Colour c) { return QColor(c.R, c.G, c.B); }

// What the client area shows on the screen right now.
QImage OnScreen(MainWindow& form) { return form.canvas()->grab().toImage(); }

// Starts the window as the program does, closing the About dialog at once.
void Start(MainWindow& form) {
  testing::WhenModalOpens([](QWidget* dialog) { dialog->close(); });
  form.load();
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
}

QAction* Item(MainWindow& form, const char* name) {
  auto* action = form.findChild<QAction*>(name);
  if (!action) qFatal("no menu item %s", name);
  return action;
}

// Sends a mouse event straight to the client area, as the window system would.
void Mouse(MainWindow& form, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  QMouseEvent event(type, at, form.canvas()->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(form.canvas(), &event);
}
void Press(MainWindow& f, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(f, QEvent::MouseButtonPress, at, b, b);
}
void MoveTo(MainWindow& f, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
  Mouse(f, QEvent::MouseMove, at, Qt::NoButton, held);
}
void Release(MainWindow& f, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(f, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}

bool HasColourIn(const QImage& image, QRect area, const QColor& colour) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithCaptionClientSizeAndStartUpScene() {
    MainWindow form;
    Start(form);
    QCOMPARE(form.windowTitle(), QString("Vevuvi dorivazada - Lent convergent - Lent divergent"));
    QCOMPARE(form.canvas()->size(), QSize(563, 316));
    QVERIFY(form.canvas()->y() >= form.menuBar()->height());  // the menu bar sits on top

    const QImage shown = OnScreen(form);
    QCOMPARE(shown.pixelColor(50, 175), Rgb(colours::Black));
    QCOMPARE(shown.pixelColor(300, 100), Rgb(colours::DarkYellow));
    QCOMPARE(shown.pixelColor(100, 150), Rgb(colours::DarkBlue));
    QCOMPARE(shown.pixelColor(50, 100), form.canvas()->palette().color(QPalette::Base));
  }

  void enlargingShowsMoreOfTheSameDrawing() {
    MainWindow form;
    Start(form);
    form.resize(1000, 600);
    QTRY_COMPARE(form.canvas()->width(), 1000);
    const QImage shown = OnScreen(form);
    QCOMPARE(shown.size(), form.canvas()->size());
    QCOMPARE(shown.pixelColor(50, 175), Rgb(colours::Black));     // the axis stays at y 175
    QCOMPARE(shown.pixelColor(900, 175), Rgb(colours::Black));    // and now shows further
    QCOMPARE(shown.pixelColor(300, 300), Rgb(colours::DarkYellow));  // lens ends at 305
    QCOMPARE(shown.pixelColor(300, 310), form.canvas()->palette().color(QPalette::Base));
  }

  void aboutDialogComesFirstAndAlone() {
    MainWindow form;
    bool checked = false;
    testing::WhenModalOpens([&](QWidget* dialog) {
      QVERIFY(qobject_cast<AboutDialog*>(dialog));
      QCOMPARE(dialog->windowTitle(), QString("Parlant de..."));
      QVERIFY(dialog->isVisible());
      QCOMPARE(dialog->parentWidget(), nullptr);  // no owner window
      QVERIFY(!form.isVisible());
      // The scene already has its start-up values behind the dialog.
      QCOMPARE(form.canvas()->scene().LensX, 300.0);
      QTest::keyClick(dialog, Qt::Key_Return);
      checked = !dialog->isVisible();  // Enter closed it
    });
    form.load();
    QVERIFY(checked);
    QVERIFY(!form.isVisible());  // shown by the caller once the load step is done
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!form.findChild<AboutDialog*>());  // the dialog is gone, not hidden
  }

  void menuBarHoldsEveryItemInItsStartUpState() {
    MainWindow form;
    Start(form);
    QStringList menus;
    for (QAction* top : form.menuBar()->actions()) menus << top->text();
    QCOMPARE(menus, QStringList({"&Opcions", "&Tipus de lent", "&Ajuda"}));

    struct Expected { const char* name; const char* caption; bool checkable, checked, enabled; };
    for (const Expected e : {Expected{"gridAction", "&Trama", true, false, true},
                             Expected{"raysAction", "&Feixos de llum", true, true, true},
                             Expected{"exitAction", "&Sortir", false, false, true},
                             Expected{"convergentAction", "&Convergent", true, true, false},
                             Expected{"divergentAction", "&Divergent", true, false, true},
                             Expected{"helpAction", "&Ajuda", false, false, true},
                             Expected{"aboutAction", "&Parlant de...", false, false, true}}) {
      QAction* a = Item(form, e.name);
      QCOMPARE(a->text(), QString(e.caption));
      QCOMPARE(a->isCheckable(), e.checkable);
      QCOMPARE(a->isChecked(), e.checked);
      QCOMPARE(a->isEnabled(), e.enabled);
      QVERIFY(a->shortcut().isEmpty());
    }
    const QList<QAction*> options = form.menuBar()->actions()[0]->menu()->actions();
    QCOMPARE(options.size(), 4);
    QVERIFY(options[2]->isSeparator());
    const QList<QAction*> help = form.menuBar()->actions()[2]->menu()->actions();
    QCOMPARE(help.size(), 3);
    QVERIFY(help[1]->isSeparator());
  }

  void gridAndRaysSwitchesShowAndHideAtOnce() {
    MainWindow form;
    Start(form);
    const QColor base = form.canvas()->palette().color(QPalette::Base);
    const QImage before = OnScreen(form);
    QCOMPARE(before.pixelColor(25, 100), base);

    Item(form, "gridAction")->trigger();
    QVERIFY(Item(form, "gridAction")->isChecked());
    QCOMPARE(OnScreen(form).pixelColor(25, 100), Rgb(colours::Grey));
    Item(form, "gridAction")->trigger();
    QVERIFY(!Item(form, "gridAction")->isChecked());
    QCOMPARE(OnScreen(form), before);

    QCOMPARE(before.pixelColor(200, 125), Rgb(colours::DarkGreen));  // the parallel ray
    Item(form, "raysAction")->trigger();
    QVERIFY(!Item(form, "raysAction")->isChecked());
    QCOMPARE(OnScreen(form).pixelColor(200, 125), base);
    QCOMPARE(OnScreen(form).pixelColor(500, 200), Rgb(colours::DarkRed));  // the image stays
    Item(form, "raysAction")->trigger();
    QCOMPARE(OnScreen(form), before);
  }

  void lensTypeSwitchesBackAndForth() {
    MainWindow form;
    Start(form);
    const QImage convergent = OnScreen(form);
    QAction* conv = Item(form, "convergentAction");
    QAction* div = Item(form, "divergentAction");

    div->trigger();
    QVERIFY(!conv->isChecked() && conv->isEnabled());
    QVERIFY(div->isChecked() && !div->isEnabled());
    QCOMPARE(form.currentSwitches().Lens, LensType::Divergent);
    const QImage divergent = OnScreen(form);
    QVERIFY(divergent != convergent);
    QCOMPARE(divergent.pixelColor(295, 40), Rgb(colours::DarkYellow));  // heads point inward
    QCOMPARE(divergent.pixelColor(233, 165), Rgb(colours::DarkRed));    // upright virtual image
    QCOMPARE(form.canvas()->scene().FocalLength, 100.0);                          // no geometry changes

    conv->trigger();
    QVERIFY(conv->isChecked() && !conv->isEnabled());
    QVERIFY(!div->isChecked() && div->isEnabled());
    QCOMPARE(OnScreen(form), convergent);
  }

  void draggingTheLensMovesItAndTheImageFollows() {
    MainWindow form;
    Start(form);
    MoveTo(form, {300, 250});
    QCOMPARE(form.canvas()->cursor().shape(), Qt::SizeHorCursor);
    Press(form, {300, 250});
    QCOMPARE(form.canvas()->cursor().shape(), Qt::SizeHorCursor);
    MoveTo(form, {320.5, 250}, Qt::LeftButton);
    MoveTo(form, {350, 250}, Qt::LeftButton);
    MoveTo(form, {50, 250}, Qt::LeftButton);  // left of the object: refused
    QCOMPARE(form.canvas()->scene().LensX, 350.0);
    Release(form, {50, 250});
    QCOMPARE(form.canvas()->cursor().shape(), Qt::ArrowCursor);

    const QImage shown = OnScreen(form);
    QCOMPARE(shown.pixelColor(350, 100), Rgb(colours::DarkYellow));
    QCOMPARE(shown.pixelColor(300, 100), form.canvas()->palette().color(QPalette::Base));
    // u = 250, f = 100: the real image stands at 350 + 166.67.
    QCOMPARE(shown.pixelColor(516, 190), Rgb(colours::DarkRed));
    QCOMPARE(shown.pixelColor(520, 190), form.canvas()->palette().color(QPalette::Base));
  }

  void axisDragWithTheRightButtonAndOutsideTheWindow() {
    MainWindow form;
    Start(form);
    Press(form, {200, 177}, Qt::RightButton);
    QCOMPARE(form.canvas()->cursor().shape(), Qt::SizeVerCursor);
    MoveTo(form, {-4000, -75.25}, Qt::RightButton);
    QCOMPARE(form.canvas()->scene().AxisY, -75.25);
    Release(form, {-4000, -75.25}, Qt::RightButton);
    QVERIFY(!form.canvas()->scene().DragAxis);
  }

  void hoverHintFollowsAndAPressTakesItAway() {
    MainWindow form;
    Start(form);
    const QRect hintArea(311, 70, 150, 14);
    const QColor red = Rgb(colours::DarkRed);
    QVERIFY(!HasColourIn(OnScreen(form), hintArea, red));
    MoveTo(form, {301, 60});
    QVERIFY(form.canvas()->scene().HintVisible);
    QVERIFY(HasColourIn(OnScreen(form), hintArea, red));

    Press(form, {301, 60});  // a click without moving
    QVERIFY(!HasColourIn(OnScreen(form), hintArea, red));
    Release(form, {301, 60});
    MoveTo(form, {250, 60});  // off every band
    QVERIFY(!HasColourIn(OnScreen(form), hintArea, red));
  }

  void exitLeavesTheEventLoopAtOnceWithoutClosing() {
    MainWindow form;
    Start(form);
    struct CloseCounter : QObject {
      int closes = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) ++closes;
        return false;
      }
    } counter;
    form.installEventFilter(&counter);
    QTimer::singleShot(0, [&] { Item(form, "exitAction")->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(counter.closes, 0);  // nothing was asked of the window
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
