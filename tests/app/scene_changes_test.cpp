// The canvas's sceneChanged: once for every change of the geometry or the
// switches, whoever makes it, after the canvas holds it; never for what
// changes neither. And the menus' check marks follow the switches by it.
#include <QAction>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "support/modal.h"
#include "support/mouse_events.h"
#include "support/offscreen_main.h"

using namespace vevuvi;

namespace vevuvi::test {

// Something done to the window and its canvas.
using CanvasSteps = std::function<void(MainWindow&)>;

}  // namespace vevuvi::test

// Lets a table cell hold a piece of code to run. The alias lives in a named namespace, above the
// unnamed one, so that it can be declared here at global scope before addColumn uses it.
Q_DECLARE_METATYPE(vevuvi::test::CanvasSteps)
Q_DECLARE_METATYPE(vevuvi::Switches)

using test::CanvasSteps;

namespace {

QString Describe(const SceneGeometry& g) {
  return QString("axis %1, lens %2, object %3, height %4, focal %5")
      .arg(g.AxisY)
      .arg(g.LensX)
      .arg(g.ObjectX)
      .arg(g.ObjectHeight)
      .arg(g.FocalLength);
}

QString Describe(const Switches& s) {
  return QString("%1, grid %2, rays %3")
      .arg(s.Lens == LensType::Convergent ? "convergent" : "divergent")
      .arg(s.ShowGrid)
      .arg(s.ShowRays);
}

// Starts the window as the program does, closing the About dialog at once.
[[nodiscard]] bool Start(MainWindow& window) {
  // Has to be set before the window is loaded and shown: a dialog run with exec() does not return
  // until it is closed, so a watch set afterwards would never be reached.
  test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
  window.load();
  window.show();
  window.activateWindow();
  // The second wait runs only if the first succeeded. The result goes back to the caller because a
  // failed QVERIFY in here would leave only this helper, not the test.
  return QTest::qWaitForWindowActive(&window) && QTest::qWaitFor([&] { return window.canvas()->hasFocus(); });
}

// Press, move and release are separate calls, so a row can put the press in its set-up and count
// the move alone.
void Drag(MainWindow& window, QEvent::Type type, QPointF at) { test::SendLeftDrag(*window.canvas(), type, at); }

void Hover(MainWindow& window, QPointF at) {
  // No button is held, which is what makes this move a hover and not a drag.
  test::SendMouse(*window.canvas(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void Keys(MainWindow& window, const QList<Qt::Key>& keys, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  for (const Qt::Key key : keys) QTest::keyClick(window.canvas(), key, modifiers);
}

void Choose(MainWindow& window, const char* item) {
  auto* action = window.findChild<QAction*>(item);
  // findChild gives null for an unknown name. Stopping the program is the plain way out of a
  // helper that returns nothing: going on would leave a row with too few steps and a misleading
  // count.
  if (!action) qFatal("no menu item %s", item);
  action->trigger();
}

// What a listener sees when the signal arrives: what it carries, and the
// canvas as it stands then.
struct Heard {
  // Held as copies, since the canvas goes on changing before the checks read them.
  SceneGeometry before;
  SceneGeometry now;
  Switches switches;
};

}  // namespace

class SceneChangesTest : public QObject {
  Q_OBJECT

 private slots:
  // `setUp` runs before the spy listens; `steps` are counted.
  void sentOncePerChange_data() {
    QTest::addColumn<CanvasSteps>("setUp");
    QTest::addColumn<CanvasSteps>("steps");
    QTest::addColumn<int>("changes");

    const CanvasSteps nothing = [](MainWindow&) {};
    // The start-up lens stands at x 300, and y 250 is well below the axis at 175, so the press
    // takes hold of the lens and nothing else.
    const CanvasSteps pressOnTheLens = [](MainWindow& w) { Drag(w, QEvent::MouseButtonPress, {300, 250}); };
    const auto row = [](const char* name, const CanvasSteps& setUp, const CanvasSteps& steps, int changes) {
      QTest::newRow(name) << setUp << steps << changes;
    };

    row("a drag's move", pressOnTheLens, [](MainWindow& w) { Drag(w, QEvent::MouseMove, {350, 250}); }, 1);
    row("three drag moves, each a change", pressOnTheLens,
        [](MainWindow& w) {
          for (const double x : {310, 320, 330}) Drag(w, QEvent::MouseMove, {x, 250});
        },
        3);
    row("a drag's move back where it stands", pressOnTheLens,
        [](MainWindow& w) { Drag(w, QEvent::MouseMove, {300, 260}); }, 0);  // the lens follows x alone
    // The object stands at x 100 and the lens has to stay to its right, so a move to 50 is refused
    // and the lens keeps its place.
    row("a drag's move that a bound refuses", pressOnTheLens,
        [](MainWindow& w) { Drag(w, QEvent::MouseMove, {50, 250}); }, 0);  // left of the object
    // The press is among the counted steps here, to show that taking hold and letting go send
    // nothing by themselves.
    row("a press that begins a drag, and its release", nothing,
        [](MainWindow& w) {
          Drag(w, QEvent::MouseButtonPress, {300, 250});
          Drag(w, QEvent::MouseButtonRelease, {300, 250});
        },
        0);
    row("a hover that shows and moves the hint", nothing,
        [](MainWindow& w) {
          Hover(w, {301, 60});
          Hover(w, {301, 150});
        },
        0);
    row("the pointer leaving takes the hint", [](MainWindow& w) { Hover(w, {301, 60}); },
        [](MainWindow& w) {
          // sendEvent delivers at once and does not take ownership, so the event can live on the
          // stack.
          QEvent leave(QEvent::Leave);
          QCoreApplication::sendEvent(w.canvas(), &leave);
        },
        0);

    row("an arrow key", nothing, [](MainWindow& w) { Keys(w, {Qt::Key_Right}); }, 1);
    row("Tab only chooses", nothing, [](MainWindow& w) { Keys(w, {Qt::Key_Tab, Qt::Key_Tab}); }, 0);
    // The thing chosen at the start answers to Right, as the row for an arrow key shows, but has
    // no up or down.
    row("an arrow that does not move the chosen thing", nothing, [](MainWindow& w) { Keys(w, {Qt::Key_Up}); },
        0);
    // Four Tabs choose the focus, and Shift makes each step ten pixels. The focal length goes from
    // 100 down to 10 in nine steps; the tenth would make it 0 and is refused, so it sends nothing.
    row("the focus shortened ten times by ten: the tenth is refused",
        [](MainWindow& w) { Keys(w, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}); },
        [](MainWindow& w) { Keys(w, QList<Qt::Key>(10, Qt::Key_Left), Qt::ShiftModifier); }, 9);

    row("Trama", nothing, [](MainWindow& w) { Choose(w, "gridAction"); }, 1);
    // The second choice undoes the first, yet both count: the signal follows each change, not the
    // net result.
    row("Feixos de llum twice", nothing,
        [](MainWindow& w) {
          Choose(w, "raysAction");
          Choose(w, "raysAction");
        },
        2);
    row("Divergent", nothing, [](MainWindow& w) { Choose(w, "divergentAction"); }, 1);

    // Two fields change in one call and still make one signal. The fields left out keep their
    // start-up values.
    row("a new geometry", nothing,
        [](MainWindow& w) { w.canvas()->setGeometry(SceneGeometry{.LensX = 320, .ObjectX = 150}); }, 1);
    // Neither the hint nor the press has moved anything, so the canvas still holds the start-up
    // geometry and setting it again is no change.
    row("the same geometry again, over a drag and a hint",
        [](MainWindow& w) {
          Hover(w, {301, 60});
          Drag(w, QEvent::MouseButtonPress, {300, 250});
        },
        [](MainWindow& w) { w.canvas()->setGeometry(SceneGeometry{}); }, 0);
    row("the same switches again", nothing, [](MainWindow& w) { w.canvas()->setSwitches(Switches{}); }, 0);
    row("a whole scene opened: its geometry, then its switches", nothing,
        [](MainWindow& w) {
          w.openScene(SceneGeometry{.ObjectX = 250}, Switches{LensType::Divergent, true, false});
        },
        2);
    // The drag leaves the lens at 350 and the reset takes it back to 300. The switches never left
    // their start-up values, so putting them back adds no second signal.
    row("the start-up scene again after a drag",
        [](MainWindow& w) {
          Drag(w, QEvent::MouseButtonPress, {300, 250});
          Drag(w, QEvent::MouseMove, {350, 250});
          Drag(w, QEvent::MouseButtonRelease, {350, 250});
        },
        [](MainWindow& w) { w.canvas()->resetScene(); }, 1);

    row("a screen reader's value", nothing, [](MainWindow& w) { w.canvas()->setMovableValue(Movable::Axis, 200); },
        1);
    // The same bound that refuses the drag to x 50: the lens cannot go left of the object at 100.
    row("a screen reader's value that a bound refuses", nothing,
        [](MainWindow& w) { w.canvas()->setMovableValue(Movable::Lens, 50); }, 0);
  }
  void sentOncePerChange() {
    QFETCH(CanvasSteps, setUp);
    QFETCH(CanvasSteps, steps);
    QFETCH(int, changes);
    MainWindow window;
    QVERIFY(Start(window));
    SceneCanvas* canvas = window.canvas();
    setUp(window);

    // The spy keeps what each signal carries, but not how the canvas stood at that moment, so a
    // second listener records that.
    QSignalSpy spy(canvas, &SceneCanvas::sceneChanged);
    QVERIFY(spy.isValid());
    QList<Heard> heard;
    // Sender and receiver live in one thread, so the lambda runs inside the emit and reads the
    // canvas exactly as a listener would find it.
    connect(canvas, &SceneCanvas::sceneChanged, this,
            [&](const SceneGeometry& before) { heard.append({before, canvas->scene(), canvas->switches()}); });
    // Taken after the set-up, so the first counted signal has to carry what the set-up left
    // behind.
    SceneGeometry last = canvas->scene();
    Switches lastSwitches = canvas->switches();
    steps(window);

    QCOMPARE(spy.count(), changes);
    // With both lists the same length, the loop can use one index for the two of them.
    QCOMPARE(heard.size(), changes);
    for (int i = 0; i < heard.size(); ++i) {
      const Heard& h = heard[i];
      QCOMPARE(spy[i].size(), 1);
      const auto carried = spy[i][0].value<SceneGeometry>();
      QVERIFY2(carried == h.before, qPrintable(Describe(carried)));
      // Each signal carries the geometry the one before it left, and comes
      // once the canvas holds something new.
      QVERIFY2(h.before == last, qPrintable(QString("carried %1, was %2").arg(Describe(h.before), Describe(last))));
      // Either part may be the one that changed. Opening a whole scene sends a second signal in
      // which only the switches differ, so the geometry alone would not do.
      QVERIFY2(h.now != last || !(h.switches == lastSwitches),
               qPrintable(QString("nothing changed: %1; %2").arg(Describe(h.now), Describe(h.switches))));
      // Makes a chain of the signals: moving the lens to 310, 320 and 330 must carry 300, 310 and
      // 320. A change made without a signal breaks the chain at the next one, or at the comparison
      // after the loop.
      last = h.now;
      lastSwitches = h.switches;
    }
    // The last signal saw the canvas as it ends.
    QVERIFY2(last == canvas->scene(), qPrintable(Describe(canvas->scene())));
    QVERIFY2(lastSwitches == canvas->switches(), qPrintable(Describe(canvas->switches())));
  }

  // The canvas holds the switches; the check marks show them, however they
  // were set.
  void checkMarksFollowTheCanvasSwitches_data() {
    QTest::addColumn<Switches>("switches");
    QTest::newRow("divergent, grid, no rays") << Switches{LensType::Divergent, true, false};
    QTest::newRow("convergent, grid, rays") << Switches{LensType::Convergent, true, true};
    QTest::newRow("divergent, no grid, rays") << Switches{LensType::Divergent, false, true};
  }
  void checkMarksFollowTheCanvasSwitches() {
    QFETCH(Switches, switches);
    MainWindow window;
    QVERIFY(Start(window));
    window.canvas()->setSwitches(switches);
    const Switches marks = window.currentSwitches();
    QVERIFY2(marks == switches, qPrintable(Describe(marks)));
    const bool divergent = switches.Lens == LensType::Divergent;
    // The type in force is checked and greyed out, the other can be chosen.
    QCOMPARE(window.findChild<QAction*>("divergentAction")->isEnabled(), !divergent);
    // Together with the check above, exactly one of the two lens items can be chosen at a time.
    QCOMPARE(window.findChild<QAction*>("convergentAction")->isEnabled(), divergent);
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(SceneChangesTest)
#include "scene_changes_test.moc"
