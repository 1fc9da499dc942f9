#include "app/main_window.h"

#include <QAccessible>
#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <functional>

#include "app/about_dialog.h"
#include "app/measures_strip.h"
#include "app/scene_canvas.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/qt_surface.h"
#include "qtdraw/text_cell.h"
#include "render/colour.h"
#include "render/draw_scene.h"
#include "support/modal.h"
#include "support/mouse_events.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"
#include "support/screen.h"

using namespace vevuvi;
using test::HasColourIn;
using test::OnScreen;

namespace vevuvi::test {

// Something done to the window: a menu command, mouse events, a widget put
// over the client area.
using WindowSteps = std::function<void(MainWindow&)>;

// A change a redraw must bring to the screen: `colour` appears somewhere in
// `area` (shown) or vanishes from all of it.
struct ScreenChange {
  const char* what;
  QRect area;
  Colour colour;
  bool shown;
};

}  // namespace vevuvi::test

Q_DECLARE_METATYPE(vevuvi::test::WindowSteps)
Q_DECLARE_METATYPE(vevuvi::SceneGeometry)
Q_DECLARE_METATYPE(vevuvi::Switches)
Q_DECLARE_METATYPE(QList<vevuvi::test::ScreenChange>)

using test::ScreenChange;
using test::WindowSteps;

namespace {

QColor Base(const MainWindow& window) { return window.canvas()->palette().color(QPalette::Base); }

QImage Shown(const MainWindow& window) { return OnScreen(*window.canvas()); }

// Starts the window as the program does, closing the About dialog at once,
// and waits until the start-up scene is on the screen.
[[nodiscard]] bool Start(MainWindow& window) {
  test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
  window.load();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  return QTest::qWaitFor([&] { return Shown(window).pixelColor(300, 100) == ToQColor(colours::DarkYellow); });
}

QAction* Item(MainWindow& window, const char* name) {
  auto* action = window.findChild<QAction*>(name);
  if (!action) qFatal("no menu item %s", name);
  return action;
}

// Sends a mouse event straight to the client area, as the window system would.
void Mouse(MainWindow& window, QEvent::Type type, QPointF at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  test::SendMouse(*window.canvas(), type, at, button, held);
}
void Press(MainWindow& window, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(window, QEvent::MouseButtonPress, at, b, b);
}
void MoveTo(MainWindow& window, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
  Mouse(window, QEvent::MouseMove, at, Qt::NoButton, held);
}
void Release(MainWindow& window, QPointF at, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(window, QEvent::MouseButtonRelease, at, b, Qt::NoButton);
}
void Leave(MainWindow& window) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(window.canvas(), &event);
}

bool Holds(const QImage& image, const ScreenChange& change) {
  return HasColourIn(image, change.area, ToQColor(change.colour)) == change.shown;
}

// Where the hint stands while the pointer is at (301, 60) over the lens.
const QRect kHintBesideTheLens(311, 70, 150, 14);
// A widget laid over part of the client area, as a child window would be.
constexpr Colour kCoverColour{255, 0, 255};
const QColor kCover = ToQColor(kCoverColour);

// The window font's text cell, as the scene's labels and hint have it.
QSize CellOf(const char* text) {
  const Extent cell = WindowTextCell(text);
  return QSizeF(cell.Width, cell.Height).toSize();
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void opensWithCaptionClientSizeAndStartUpScene() {
    MainWindow window;
    QVERIFY(Start(window));
    QCOMPARE(window.windowTitle(), QString("Vevuvi dorivazada - Lent convergent - Lent divergent"));
    QCOMPARE(window.canvas()->size(), kClientSize);
    QVERIFY(window.canvas()->mapTo(&window, QPoint(0, 0)).y() >= window.menuBar()->height());  // the menu bar sits on top

    const QImage shown = Shown(window);
    QCOMPARE(shown.size(), kClientSize);
    QCOMPARE(shown.pixelColor(50, 175), ToQColor(colours::Black));
    QCOMPARE(shown.pixelColor(300, 100), ToQColor(colours::DarkYellow));
    QCOMPARE(shown.pixelColor(100, 150), ToQColor(colours::DarkBlue));
    QCOMPARE(shown.pixelColor(50, 100), Base(window));
  }

  // The window takes its size when it is first shown; a size given before
  // that is the one it opens at, and showing it again keeps what it has.
  void opensAtTheSizeGivenBeforeItIsShown() {
    MainWindow window;
    window.resize(700, 420);
    QVERIFY(Start(window));
    QCOMPARE(window.size(), QSize(700, 420));
    window.hide();
    window.resize(640, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(640, 400));
  }

  // The scene keeps the platform's background and text where every scene
  // colour stands out on it; otherwise, as under a dark scheme, it is drawn
  // on white, as the figures are.
  void sceneBackgroundIsThePlatformsWhereTheSceneReads_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("shown");
    const QColor paleYellow(0xff, 0xff, 0xdc), darkGrey(0x3d, 0x3d, 0x3d);
    QTest::newRow("a pale yellow base is kept") << paleYellow << QColor(Qt::black) << paleYellow;
    QTest::newRow("a dark base gives white") << darkGrey << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("a grey base under the grid's 3:1 gives white")
        << QColor(200, 200, 200) << QColor(Qt::black) << QColor(Qt::white);
  }
  void sceneBackgroundIsThePlatformsWhereTheSceneReads() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, shown);
    const QPalette original = QApplication::palette();
    QPalette scheme = original;
    scheme.setColor(QPalette::Base, base);
    scheme.setColor(QPalette::Text, text);
    QApplication::setPalette(scheme);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
    MainWindow form;
    QVERIFY(Start(form));
    QCOMPARE(Shown(form).pixelColor(50, 100), shown);
    QCOMPARE(Shown(form).pixelColor(50, 175), ToQColor(colours::Black));  // the axis keeps its colour
  }

  // The screen helper reads what the window system shows, so it sees a
  // redraw that did not happen; painting the widget afresh would not.
  void screenShowsARedrawThatDidNotHappen() {
    MainWindow window;
    QVERIFY(Start(window));
    window.canvas()->setUpdatesEnabled(false);  // every paint is dropped
    Item(window, "gridAction")->trigger();
    QCoreApplication::processEvents();  // where a paint asked for would come
    QCOMPARE(Shown(window).pixelColor(25, 100), Base(window));
    QCOMPARE(window.canvas()->grab().toImage().pixelColor(25, 100), ToQColor(colours::Grey));
    window.canvas()->setUpdatesEnabled(true);  // asks for a paint
    QTRY_COMPARE(Shown(window).pixelColor(25, 100), ToQColor(colours::Grey));
  }

  void enlargingShowsMoreOfTheSameDrawing() {
    MainWindow window;
    QVERIFY(Start(window));
    window.resize(1000, 600);
    QTRY_COMPARE(window.canvas()->width(), 1000);
    QTRY_COMPARE(Shown(window).pixelColor(900, 175), ToQColor(colours::Black));  // the axis shows further
    const QImage shown = Shown(window);
    QCOMPARE(shown.size(), window.canvas()->size());
    QCOMPARE(shown.pixelColor(50, 175), ToQColor(colours::Black));       // and stays at y 175
    QCOMPARE(shown.pixelColor(300, 300), ToQColor(colours::DarkYellow));  // lens ends at 305
    QCOMPARE(shown.pixelColor(300, 310), Base(window));
  }

  // Every event that changes the picture redraws it. A drag's move is on the
  // screen when the event has been handled; every other change comes with the
  // event loop's next paint, waited for. Each row's changes are not on the
  // screen before it, so a redraw left out, or a drag's put off, fails its row.
  void eachChangeReachesTheScreen_data() {
    QTest::addColumn<WindowSteps>("before");
    QTest::addColumn<WindowSteps>("event");
    QTest::addColumn<QList<ScreenChange>>("changes");
    QTest::addColumn<bool>("atOnce");  // painted before the event returns

    const auto row = [](const char* name, const WindowSteps& before, const WindowSteps& event,
                        const QList<ScreenChange>& changes, bool atOnce = false) {
      QTest::newRow(name) << before << event << changes << atOnce;
    };
    const WindowSteps nothing = [](MainWindow&) {};
    const auto choose = [](const char* item) -> WindowSteps {
      return [item](MainWindow& window) { Item(window, item)->trigger(); };
    };
    const auto hoverAt = [](QPointF at) -> WindowSteps { return [at](MainWindow& window) { MoveTo(window, at); }; };
    const WindowSteps hoverOverTheLens = hoverAt({301, 60});
    const ScreenChange hintGone{"the hint is gone", kHintBesideTheLens, colours::DarkRed, false};
    const QRect gridPixel(25, 100, 1, 1), rayPixel(200, 125, 1, 1);

    row("Trama shows the grid", nothing, choose("gridAction"), {{"the grid", gridPixel, colours::Grey, true}});
    row("Trama again hides it", choose("gridAction"), choose("gridAction"),
        {{"no grid", gridPixel, colours::Grey, false}});
    row("Feixos de llum hides the rays", nothing, choose("raysAction"),
        {{"no parallel ray", rayPixel, colours::DarkGreen, false}});
    row("Feixos de llum again shows them", choose("raysAction"), choose("raysAction"),
        {{"the parallel ray", rayPixel, colours::DarkGreen, true}});
    row("Divergent: inward heads, upright virtual image", nothing, choose("divergentAction"),
        {{"an inward head", {295, 40, 1, 1}, colours::DarkYellow, true},
         {"the virtual image", {233, 165, 1, 1}, colours::DarkRed, true}});
    row("Convergent again: the real image", choose("divergentAction"), choose("convergentAction"),
        {{"the real image", {500, 200, 1, 1}, colours::DarkRed, true},
         {"no virtual image", {233, 165, 1, 1}, colours::DarkRed, false}});

    row("hover into the lens band shows the hint", nothing, hoverOverTheLens,
        {{"the hint", kHintBesideTheLens, colours::DarkRed, true}});
    row("hover along the band moves the hint", hoverOverTheLens, hoverAt({301, 150}),
        {{"the hint at its new place", {311, 160, 150, 14}, colours::DarkRed, true}, hintGone});
    row("hover off every band takes the hint away", hoverOverTheLens, hoverAt({250, 60}), {hintGone});
    row("leaving the client area takes the hint away", hoverOverTheLens, Leave, {hintGone});
    row("a press takes the hint away", hoverOverTheLens, [](MainWindow& window) { Press(window, {301, 60}); }, {hintGone});

    // The five drags, each one move after its press.
    const auto drag = [&](const char* name, QPointF from, QPointF to, const QList<ScreenChange>& changes) {
      row(name, [from](MainWindow& window) { Press(window, from); }, [to](MainWindow& window) { MoveTo(window, to, Qt::LeftButton); },
          changes, true);
    };
    drag("dragging the object's tip makes it taller", {100, 125}, {100, 100},
         {{"the taller object", {100, 110, 1, 1}, colours::DarkBlue, true}});
    drag("dragging the object moves it", {100, 160}, {150, 160},
         {{"the object at 150", {150, 150, 1, 1}, colours::DarkBlue, true},
          {"no object at 100", {100, 150, 1, 1}, colours::DarkBlue, false}});
    drag("dragging the lens moves it", {300, 250}, {350, 250},
         {{"the lens at 350", {350, 100, 1, 1}, colours::DarkYellow, true},
          {"no lens at 300", {300, 100, 1, 1}, colours::DarkYellow, false}});
    drag("dragging the focus mark moves it", {400, 175}, {450, 175},
         {{"the focus mark at 450", {450, 172, 1, 1}, colours::Black, true},
          {"no focus mark at 400", {400, 172, 1, 1}, colours::Black, false}});
    drag("dragging the axis moves it", {20, 175}, {20, 200},
         {{"the axis at 200", {12, 200, 1, 1}, colours::Black, true},
          {"no axis at 175", {12, 175, 1, 1}, colours::Black, false}});

    // A widget over part of the client area goes away: Qt asks the area for
    // a paint of what it uncovers, and the whole scene is there again.
    const WindowSteps cover = [](MainWindow& window) {
      auto* widget = new QWidget(window.canvas());
      widget->setObjectName("cover");
      widget->setAutoFillBackground(true);
      QPalette colours = widget->palette();
      colours.setColor(QPalette::Window, kCover);
      widget->setPalette(colours);
      widget->setGeometry(250, 50, 200, 150);
      widget->show();
      QTRY_COMPARE(Shown(window).pixelColor(300, 100), kCover);
    };
    const WindowSteps uncover = [](MainWindow& window) { delete window.canvas()->findChild<QWidget*>("cover"); };
    row("a paint request after the area was covered", cover, uncover,
        {{"the lens", {300, 100, 1, 1}, colours::DarkYellow, true},
         {"the focus mark", {400, 172, 1, 1}, colours::Black, true},
         {"nothing of the cover", {250, 50, 200, 150}, kCoverColour, false}});
  }
  void eachChangeReachesTheScreen() {
    QFETCH(WindowSteps, before);
    QFETCH(WindowSteps, event);
    QFETCH(QList<ScreenChange>, changes);
    QFETCH(bool, atOnce);

    MainWindow window;
    QVERIFY(Start(window));
    before(window);
    if (QTest::currentTestFailed()) return;
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const QImage earlier = Shown(window);
    for (const ScreenChange& c : changes) {
      // The precondition: a change already on the screen would prove nothing.
      QVERIFY2(!Holds(earlier, c),
               qPrintable(QString("before the event the screen already holds: %1").arg(c.what)));
    }

    event(window);
    if (!atOnce) {
      QTRY_VERIFY(std::all_of(changes.begin(), changes.end(),
                              [&](const ScreenChange& c) { return Holds(Shown(window), c); }));
    }
    const QImage now = Shown(window);  // after a drag's move, no event has been handled since
    for (const ScreenChange& c : changes) {
      QVERIFY2(Holds(now, c), qPrintable(QString("after the event the screen does not hold: %1").arg(c.what)));
    }
  }

  // Where the device is an image the surface cannot draw on straight away
  // (here QWidget::render into another pixel format), the scene is drawn on
  // an image of its own and copied: the same pixels as the direct path.
  void fallbackPaintGivesTheSamePixels_data() {
    QTest::addColumn<WindowSteps>("scene");
    QTest::addColumn<QImage::Format>("format");
    const WindowSteps startUp = [](MainWindow&) {};
    const WindowSteps busy = [](MainWindow& window) {
      Item(window, "gridAction")->trigger();
      Item(window, "divergentAction")->trigger();  // dotted construction lines
      MoveTo(window, {301, 60});                   // and the hint
    };
    QTest::newRow("start-up scene, 24-bit RGB") << startUp << QImage::Format_RGB888;
    QTest::newRow("start-up scene, RGBX bytes") << startUp << QImage::Format_RGBX8888;
    QTest::newRow("grid, diverging lens and hint, 24-bit RGB") << busy << QImage::Format_RGB888;
    QTest::newRow("grid, diverging lens and hint, RGBX bytes") << busy << QImage::Format_RGBX8888;
  }
  void fallbackPaintGivesTheSamePixels() {
    QFETCH(WindowSteps, scene);
    QFETCH(QImage::Format, format);
    QVERIFY(!QtSurface::canDrawOn(format));
    MainWindow window;
    QVERIFY(Start(window));
    scene(window);
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const QImage direct = Shown(window);

    QImage device(window.canvas()->size(), format);
    device.fill(Qt::black);
    window.canvas()->render(&device);
    QCOMPARE(device.convertToFormat(QImage::Format_RGB32), direct);
  }

  // Two labels that would print over each other on the label row: the
  // object at 250, inside the focal length, gives a virtual image at 200
  // whose label would run over "Objecte". It goes down one line.
  void labelsThatWouldMeetAreBothReadableOnScreen() {
    MainWindow window;
    QVERIFY(Start(window));
    Press(window, {100, 160});
    MoveTo(window, {250, 160}, Qt::LeftButton);
    Release(window, {250, 160});
    QCOMPARE(window.canvas()->scene().ObjectX, 250.0);

    const QSize label = CellOf(texts::VirtualImage);
    const int row = static_cast<int>(layout::LabelRowY);
    const QRect onTheRow(200, row, label.width(), label.height());
    const QImage shown = Shown(window);
    QVERIFY2(!test::RedInkColumns(shown, onTheRow), "red ink on the label row under the virtual image");
    const auto below = test::RedInkColumns(shown, onTheRow.translated(0, label.height()));
    QVERIFY2(below, "no label one line below");
    QVERIFY(below->Left >= 200 && below->Right < 200 + label.width());
    QVERIFY(below->Width() > label.width() / 2);  // the whole text, not a stray stroke
    // "Objecte" keeps its place on the row.
    QVERIFY(HasColourIn(shown, QRect(250, row, CellOf(texts::Object).width(), label.height()),
                        ToQColor(colours::DarkBlue)));
  }

  // The hover hint beside the focus mark at start-up would run past the right
  // edge; it stands back just far enough to end inside the client area, whole.
  void hintNearTheRightEdgeEndsInsideTheArea() {
    MainWindow window;
    QVERIFY(Start(window));
    const QSize cell = CellOf(texts::HoverHint);
    const auto inkOfHintAt = [&](QPointF pointer) {
      MoveTo(window, pointer);
      const bool shown = test::ShowsItsState(*window.canvas());
      const auto ink =
          test::RedInkColumns(Shown(window), QRect(0, int(pointer.y()) + 10, kClientSize.width(), cell.height()));
      return shown ? ink : decltype(ink){};  // no ink where the hint never reached the screen
    };
    // In the middle: the hint at x 311, as everywhere it fits.
    const auto middle = inkOfHintAt({301, 100});
    QVERIFY(middle);
    QVERIFY(311 + cell.width() < kClientSize.width());

    const auto atEdge = inkOfHintAt({400, 100});  // over the focus mark
    QVERIFY(atEdge);
    // Its text cell, the ink that reaches past the advance included, ends on
    // the edge: the ink stands where it stands in the cell in the middle, all
    // of it, inside the last column (the font's ink box may round up by one).
    QCOMPARE(atEdge->Left - (kClientSize.width() - cell.width()), middle->Left - 311);
    QCOMPARE(atEdge->Width(), middle->Width());
    const int lastColumn = kClientSize.width() - 1;
    QVERIFY2(atEdge->Right == lastColumn || atEdge->Right == lastColumn - 1,
             qPrintable(QString("the hint's ink ends at column %1").arg(atEdge->Right)));
  }

  // "Imatge" for an object between F and 2F, at x 130: the image stands at
  // 542.9, and the label moves left to end inside the area, whole.
  void imageLabelAtTheRightEdgeIsWhole() {
    MainWindow window;
    QVERIFY(Start(window));
    const QSize cell = CellOf(texts::Image);
    const QRect labelRow(0, static_cast<int>(layout::LabelRowY), kClientSize.width(), cell.height());
    const auto whole = test::RedInkColumns(Shown(window), labelRow);  // at 500 it fits
    QVERIFY(whole);
    Press(window, {100, 160});
    MoveTo(window, {130, 160}, Qt::LeftButton);
    Release(window, {130, 160});
    const auto atEdge = test::RedInkColumns(Shown(window), labelRow);
    QVERIFY(atEdge);
    QCOMPARE(atEdge->Width(), whole->Width());
    QCOMPARE(atEdge->Left - (kClientSize.width() - cell.width()), whole->Left - 500);
  }

  // Near the bottom edge the hint goes above the pointer, all of it, so that
  // the pointer stays clear.
  void hintAtTheBottomEdgeStandsWhollyAboveThePointer() {
    MainWindow window;
    QVERIFY(Start(window));
    const QSize cell = CellOf(texts::HoverHint);
    MoveTo(window, {400, 312});  // over the focus band
    QVERIFY(window.canvas()->scene().HintVisible);
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const QImage shown = Shown(window);
    const auto above = test::RedInkColumns(shown, QRect(0, 312 - cell.height(), kClientSize.width(), cell.height()));
    QVERIFY2(above, "no hint just above the pointer");
    QVERIFY(above->Width() > cell.width() / 2);
    QVERIFY2(!test::RedInkColumns(shown, QRect(0, 312, kClientSize.width(), 4)), "red ink at or below the pointer's row");
  }

  // A menu or a dialog that opens over the client area makes Qt send it a
  // leave, yet the pointer rests where it was: the hint stays, and goes only
  // where the pointer really leaves. The pointer goes through the window
  // system here, so that Qt holds it over the client area as it would.
  void hintStaysWhileMenusAndDialogsOpenOverIt_data() {
    QTest::addColumn<WindowSteps>("keys");
    QTest::addColumn<bool>("gridShown");
    const auto menuItem = [](Qt::Key menu, Qt::Key item) -> WindowSteps {
      return [menu, item](MainWindow& window) {
        QTest::keyClick(&window, menu, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(QApplication::activePopupWidget(), item);
        QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
      };
    };
    QTest::newRow("nothing opens") << WindowSteps([](MainWindow&) {}) << false;
    QTest::newRow("Alt+O, T: the grid comes, the hint stays") << menuItem(Qt::Key_O, Qt::Key_T) << true;
    QTest::newRow("Alt+O, Escape: nothing changes") << menuItem(Qt::Key_O, Qt::Key_Escape) << false;
    const WindowSteps about = [menuItem](MainWindow& window) {
      bool closed = false;
      test::WhenModalOpens(&window, [&](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Return);
        closed = !dialog->isVisible();
      });
      menuItem(Qt::Key_A, Qt::Key_P)(window);
      QVERIFY2(closed, "Enter did not close the About dialog");
    };
    QTest::newRow("Alt+A, P, Enter: About comes and goes, nothing changes") << about << false;
  }
  void hintStaysWhileMenusAndDialogsOpenOverIt() {
    QFETCH(WindowSteps, keys);
    QFETCH(bool, gridShown);
    MainWindow window;
    QVERIFY(Start(window));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWindow* handle = window.windowHandle();
    const auto inWindow = [&](QPoint p) { return window.canvas()->mapTo(&window, p); };
    QTest::mouseMove(handle, inWindow({301, 60}));
    QTRY_VERIFY(HasColourIn(Shown(window), kHintBesideTheLens, ToQColor(colours::DarkRed)));
    const QImage before = Shown(window);

    keys(window);
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(QApplication::activeWindow() == &window);
    QVERIFY(window.canvas()->scene().HintVisible);
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const QImage after = Shown(window);
    QVERIFY2(HasColourIn(after, kHintBesideTheLens, ToQColor(colours::DarkRed)), "the hint is gone");
    QCOMPARE(after.pixelColor(25, 100) == ToQColor(colours::Grey), gridShown);
    if (!gridShown) QCOMPARE(after, before);

    // The pointer then moves on and really leaves the client area: the hint
    // goes. (After a menu the offscreen platform never gives the area its
    // enter back, so the window system's leave is sent straight to it.)
    QTest::mouseMove(handle, inWindow({301, 100}));
    const QRect hintLower = kHintBesideTheLens.translated(0, 40);
    QTRY_VERIFY(HasColourIn(Shown(window), hintLower, ToQColor(colours::DarkRed)));
    Leave(window);
    QVERIFY(!window.canvas()->scene().HintVisible);
    QTRY_VERIFY(!HasColourIn(Shown(window), hintLower, ToQColor(colours::DarkRed)));
  }

  void aboutDialogComesFirstAndAlone() {
    MainWindow window;
    bool checked = false;
    test::WhenModalOpens(&window, [&](QWidget* dialog) {
      QVERIFY(qobject_cast<AboutDialog*>(dialog));
      QCOMPARE(dialog->windowTitle(), QString("Parlant de..."));
      QVERIFY(dialog->isVisible());
      QCOMPARE(dialog->parentWidget(), nullptr);  // no owner window
      QVERIFY(!window.isVisible());
      // The scene already has its start-up values behind the dialog.
      QCOMPARE(window.canvas()->scene().LensX, 300.0);
      QTest::keyClick(dialog, Qt::Key_Return);
      checked = !dialog->isVisible();  // Enter closed it
    });
    window.load();
    QVERIFY(checked);
    QVERIFY(!window.isVisible());  // shown by the caller once the load step is done
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!window.findChild<AboutDialog*>());  // the dialog is gone, not hidden
  }

  void menuBarHoldsItsMenusAndSeparators() {
    MainWindow window;
    QVERIFY(Start(window));
    QStringList menus;
    for (QAction* top : window.menuBar()->actions()) menus << top->text();
    QCOMPARE(menus, QStringList({"&Opcions", "&Tipus de lent", "&Ajuda"}));
    const QList<QAction*> options = window.menuBar()->actions()[0]->menu()->actions();
    QStringList optionTexts;
    for (QAction* item : options) optionTexts << item->text();
    QCOMPARE(optionTexts, QStringList({"&Trama", "&Feixos de llum", "&Mesures", QString::fromUtf8("Conveni c&artesià"),
                                       "", "&Sortir"}));
    QVERIFY(options[4]->isSeparator());
    const QList<QAction*> help = window.menuBar()->actions()[2]->menu()->actions();
    QCOMPARE(help.size(), 3);
    QVERIFY(help[1]->isSeparator());
  }

  void eachItemHasItsStartUpState_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("gridAction") << "&Trama" << true << false << true;
    QTest::newRow("raysAction") << "&Feixos de llum" << true << true << true;
    QTest::newRow("measuresAction") << "&Mesures" << true << false << true;
    QTest::newRow("cartesianAction") << QString::fromUtf8("Conveni c&artesià") << true << false << true;
    QTest::newRow("exitAction") << "&Sortir" << false << false << true;
    QTest::newRow("convergentAction") << "&Convergent" << true << true << false;
    QTest::newRow("divergentAction") << "&Divergent" << true << false << true;
    QTest::newRow("helpAction") << "&Ajuda" << false << false << true;
    QTest::newRow("aboutAction") << "&Parlant de..." << false << false << true;
  }
  void eachItemHasItsStartUpState() {
    QFETCH(QString, caption);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    MainWindow window;
    QVERIFY(Start(window));
    QAction* a = Item(window, QTest::currentDataTag());
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->isCheckable(), checkable);
    QCOMPARE(a->isChecked(), checked);
    QCOMPARE(a->isEnabled(), enabled);
    QVERIFY(a->shortcut().isEmpty());
  }

  void switchesTwiceGiveTheSamePicture_data() {
    QTest::addColumn<QStringList>("items");
    QTest::newRow("Trama twice") << QStringList{"gridAction", "gridAction"};
    QTest::newRow("Feixos de llum twice") << QStringList{"raysAction", "raysAction"};
    QTest::newRow("Mesures twice") << QStringList{"measuresAction", "measuresAction"};
    QTest::newRow("Divergent, then Convergent") << QStringList{"divergentAction", "convergentAction"};
  }
  void switchesTwiceGiveTheSamePicture() {
    QFETCH(QStringList, items);
    MainWindow window;
    QVERIFY(Start(window));
    const QImage before = Shown(window);
    const Switches switches = window.currentSwitches();
    Item(window, qPrintable(items[0]))->trigger();
    QTRY_VERIFY(Shown(window) != before);
    Item(window, qPrintable(items[1]))->trigger();
    QTRY_COMPARE(Shown(window), before);
    QCOMPARE(window.currentSwitches().Lens, switches.Lens);
    QCOMPARE(window.currentSwitches().ShowGrid, switches.ShowGrid);
    QCOMPARE(window.currentSwitches().ShowRays, switches.ShowRays);
    QCOMPARE(window.currentSwitches().ShowMeasures, switches.ShowMeasures);
    QCOMPARE(window.size(), before.size() + QSize(0, window.menuBar()->height()));
  }

  void lensTypeItemsCheckAndGreyOutTogether() {
    MainWindow window;
    QVERIFY(Start(window));
    QAction* conv = Item(window, "convergentAction");
    QAction* div = Item(window, "divergentAction");
    div->trigger();
    QVERIFY(!conv->isChecked() && conv->isEnabled());
    QVERIFY(div->isChecked() && !div->isEnabled());
    QCOMPARE(window.currentSwitches().Lens, LensType::Divergent);
    QCOMPARE(window.canvas()->scene().FocalLength, 100.0);  // no geometry changes
    conv->trigger();
    QVERIFY(conv->isChecked() && !conv->isEnabled());
    QVERIFY(!div->isChecked() && div->isEnabled());
  }

  void draggingTheLensMovesItAndTheImageFollows() {
    MainWindow window;
    QVERIFY(Start(window));
    MoveTo(window, {300, 250});
    QCOMPARE(window.canvas()->cursor().shape(), Qt::SizeHorCursor);
    Press(window, {300, 250});
    QCOMPARE(window.canvas()->cursor().shape(), Qt::SizeHorCursor);
    MoveTo(window, {320.5, 250}, Qt::LeftButton);
    MoveTo(window, {350, 250}, Qt::LeftButton);
    MoveTo(window, {50, 250}, Qt::LeftButton);  // left of the object: refused
    QCOMPARE(window.canvas()->scene().LensX, 350.0);
    Release(window, {50, 250});
    QCOMPARE(window.canvas()->cursor().shape(), Qt::ArrowCursor);

    const QImage shown = Shown(window);
    QCOMPARE(shown.pixelColor(350, 100), ToQColor(colours::DarkYellow));
    QCOMPARE(shown.pixelColor(300, 100), Base(window));
    // u = 250, f = 100: the real image stands at 350 + 166.67.
    QCOMPARE(shown.pixelColor(516, 190), ToQColor(colours::DarkRed));
    QCOMPARE(shown.pixelColor(520, 190), Base(window));
  }

  void axisDragWithTheRightButtonAndOutsideTheWindow() {
    MainWindow window;
    QVERIFY(Start(window));
    Press(window, {200, 177}, Qt::RightButton);
    QCOMPARE(window.canvas()->cursor().shape(), Qt::SizeVerCursor);
    MoveTo(window, {-4000, -75.25}, Qt::RightButton);
    QCOMPARE(window.canvas()->scene().AxisY, -75.25);
    Release(window, {-4000, -75.25}, Qt::RightButton);
    QVERIFY(!window.canvas()->scene().DragAxis);
  }

  void aReleaseLeavesThePictureAsItIs() {
    MainWindow window;
    QVERIFY(Start(window));
    MoveTo(window, {301, 60});
    Press(window, {301, 60});
    const QImage pressed = Shown(window);
    QVERIFY(!HasColourIn(pressed, kHintBesideTheLens, ToQColor(colours::DarkRed)));
    Release(window, {301, 60});
    QCOMPARE(Shown(window), pressed);
    MoveTo(window, {250, 60});  // off every band, no hint to take away
    QCOMPARE(Shown(window), pressed);
  }

  // Within each menu every item's underlined letter is its own, so that the
  // letter alone chooses one item.
  void eachMenuUnderlinesEachLetterOnce() {
    MainWindow window;
    QVERIFY(Start(window));
    for (QAction* top : window.menuBar()->actions()) {
      QStringList letters;
      for (QAction* item : top->menu()->actions()) {
        if (item->isSeparator()) continue;
        const qsizetype amp = item->text().indexOf('&');
        QVERIFY2(amp >= 0, qPrintable(item->text()));
        const QString letter = item->text().mid(amp + 1, 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(top->text() + ": " + item->text()));
        letters << letter;
      }
    }
  }

  // The strip comes below the scene, which keeps its size: the window grows
  // by the strip and shrinks back when it goes; the convention switches the
  // line's numbers. What the strip shows is what a screen reader reads.
  void measuresStripComesAndGoesBelowTheScene() {
    MainWindow window;
    QVERIFY(Start(window));
    MeasuresStrip* strip = window.measuresStrip();
    const QSize startUp = window.size();
    QVERIFY(strip->isHidden());
    Item(window, "measuresAction")->trigger();
    QVERIFY(strip->isVisible());
    QCOMPARE(window.size(), startUp + QSize(0, strip->height()));
    QTRY_COMPARE(window.canvas()->size(), kClientSize);
    QCOMPARE(strip->y(), window.canvas()->y() + window.canvas()->height());
    QCOMPARE(strip->width(), window.canvas()->width());
    QCOMPARE(strip->text(),
             QString::fromUtf8("u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida"));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(strip);
    QVERIFY(reader);
    QCOMPARE(reader->text(QAccessible::Name), strip->text());

    Item(window, "cartesianAction")->trigger();
    QCOMPARE(strip->text(), QString::fromUtf8("s = −200 px   s′ = 200 px   f′ = 100 px   β = −1,00   y′ = −50 px"));
    QCOMPARE(reader->text(QAccessible::Name), strip->text());
    QVERIFY(window.currentSwitches().Cartesian);

    Item(window, "measuresAction")->trigger();
    QVERIFY(strip->isHidden());
    QCOMPARE(window.size(), startUp);
    QTRY_COMPARE(window.canvas()->size(), kClientSize);
  }

  // The line follows every drag move and key press, and is already the new
  // one when the picture is painted, so both reach the screen together.
  void measuresFollowDragsAndKeysInTheSameFrame_data() {
    QTest::addColumn<WindowSteps>("steps");
    QTest::addColumn<bool>("cartesian");
    QTest::addColumn<QString>("line");
    const WindowSteps objectTo150 = [](MainWindow& w) {
      Press(w, {100, 160});
      MoveTo(w, {150, 160}, Qt::LeftButton);
    };
    QTest::newRow("object dragged to 150, between F and 2F")
        << objectTo150 << false
        << QString::fromUtf8("u = 150 px   v = 300 px   f = 100 px   A = −2,00   real, invertida, més gran que l'objecte");
    QTest::newRow("object dragged to 150, Cartesian")
        << objectTo150 << true << QString::fromUtf8("s = −150 px   s′ = 300 px   f′ = 100 px   β = −2,00   y′ = −100 px");
    QTest::newRow("object inside f by Shift+Right, fifteen times")
        << WindowSteps([](MainWindow& w) {
             for (int i = 0; i < 15; ++i) QTest::keyClick(w.canvas(), Qt::Key_Right, Qt::ShiftModifier);
           })
        << false << QString::fromUtf8("u = 50 px   v = −100 px   f = 100 px   A = 2,00   virtual, dreta, més gran que l'objecte");
    QTest::newRow("object onto the focus: no image")
        << WindowSteps([](MainWindow& w) {
             Press(w, {100, 160});
             MoveTo(w, {200, 160}, Qt::LeftButton);
           })
        << true << QString::fromUtf8("s = −100 px   f′ = 100 px   sense imatge: l'objecte és al focus i els raigs surten paral·lels");
    QTest::newRow("diverging lens, object tip dragged below the axis")
        << WindowSteps([](MainWindow& w) {
             Item(w, "divergentAction")->trigger();
             Press(w, {100, 125});
             MoveTo(w, {100, 205}, Qt::LeftButton);
           })
        << true << QString::fromUtf8("s = −200 px   s′ = −66,7 px   f′ = −100 px   β = 0,33   y′ = −10 px");
    QTest::newRow("focus dragged to 350 by the mouse")
        << WindowSteps([](MainWindow& w) {
             Press(w, {400, 250});
             MoveTo(w, {350, 250}, Qt::LeftButton);
           })
        << false << QString::fromUtf8("u = 200 px   v = 66,7 px   f = 50 px   A = −0,33   real, invertida, més petita que l'objecte");
  }
  void measuresFollowDragsAndKeysInTheSameFrame() {
    QFETCH(WindowSteps, steps);
    QFETCH(bool, cartesian);
    QFETCH(QString, line);
    MainWindow window;
    QVERIFY(Start(window));
    Item(window, "measuresAction")->trigger();
    if (cartesian) Item(window, "cartesianAction")->trigger();
    struct PaintWatch : QObject {
      QLabel* strip = nullptr;
      QString atPaint;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) atPaint = strip->text();
        return false;
      }
    } watch;
    watch.strip = window.measuresStrip();
    window.canvas()->installEventFilter(&watch);
    steps(window);
    QCOMPARE(window.measuresStrip()->text(), line);
    // A drag's move is painted at once, a key's with the next round of the
    // event loop; either way the strip is already the new one.
    QTRY_COMPARE(watch.atPaint, line);
  }

  // A scene opened with its measures on shows them from the first picture,
  // in a window that holds the strip beside the scene's whole area.
  void sceneOpenedWithMeasuresShowsTheStripFromTheStart() {
    MainWindow window;
    test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
    window.load();
    window.openScene(SceneGeometry{.ObjectX = 150}, Switches{.ShowMeasures = true, .Cartesian = true});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(Item(window, "measuresAction")->isChecked());
    QVERIFY(Item(window, "cartesianAction")->isChecked());
    QTRY_COMPARE(window.canvas()->size(), kClientSize);
    QVERIFY(window.measuresStrip()->isVisible());
    QCOMPARE(window.measuresStrip()->text(),
             QString::fromUtf8("s = −150 px   s′ = 300 px   f′ = 100 px   β = −2,00   y′ = −100 px"));
    window.openScene(SceneGeometry{}, Switches{});
    QVERIFY(window.measuresStrip()->isHidden());
    QTRY_COMPARE(window.canvas()->size(), kClientSize);
  }

  // The labels of the points on the axis are whole on the screen where the
  // area ends: 2F′ moved in from the right edge, and above the axis at the
  // bottom, has the same ink as in the middle of the scene.
  void axisLabelsAtTheEdgesAreWholeOnScreen() {
    MainWindow window;
    QVERIFY(Start(window));
    const QSize cell = CellOf(texts::ImageTwiceFocal);
    const int below = 175 + static_cast<int>(layout::FocalMarkHalf) + 1;
    // The object at 150 puts the image out of the area, clear of the label.
    window.openScene(SceneGeometry{.ObjectX = 150}, Switches{.ShowMeasures = true});
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const auto middle = test::InkColumns(Shown(window), QRect(500, below, cell.width(), cell.height()), test::IsBlackInk);
    QVERIFY(middle);

    // 2F′ at 562: its label ends on the right edge, F′ far from it.
    window.openScene(SceneGeometry{.FocalLength = 131}, Switches{.ShowMeasures = true});
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const int width = kClientSize.width();
    const auto atEdge =
        test::InkColumns(Shown(window), QRect(460, below, width - 460, cell.height()), test::IsBlackInk);
    QVERIFY(atEdge);
    // Moved in by a fraction of a pixel, its ink may spread over one column more.
    QVERIFY2(std::abs(atEdge->Width() - middle->Width()) <= 1,
             qPrintable(QString("ink %1 columns wide, %2 in the middle").arg(atEdge->Width()).arg(middle->Width())));
    QVERIFY(atEdge->Left >= width - cell.width() - 1);
    QVERIFY(atEdge->Right <= width - 1);

    // The axis 6 pixels above the bottom edge: the labels go above it, whole.
    window.openScene(SceneGeometry{.AxisY = 310, .ObjectX = 150}, Switches{.ShowMeasures = true});
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const int above = 310 - static_cast<int>(layout::FocalMarkHalf) - 1 - cell.height();
    const auto atBottom =
        test::InkColumns(Shown(window), QRect(500, above, cell.width(), cell.height()), test::IsBlackInk);
    QVERIFY(atBottom);
    QCOMPARE(atBottom->Width(), middle->Width());
    QCOMPARE(atBottom->Left, middle->Left);
  }

  // The longest lines wrap inside the strip's two lines, never cut, and the
  // strip's height stays as it is.
  void longestLinesFitTheStrip_data() {
    QTest::addColumn<SceneGeometry>("geometry");
    QTest::addColumn<Switches>("switches");
    QTest::newRow("object at the focus") << SceneGeometry{.ObjectX = 200} << Switches{.ShowMeasures = true};
    QTest::newRow("far object, tiny image")
        << SceneGeometry{.ObjectX = -9999600} << Switches{.ShowMeasures = true};
    QTest::newRow("flat object") << SceneGeometry{.ObjectHeight = 0} << Switches{.ShowMeasures = true};
  }
  void longestLinesFitTheStrip() {
    QFETCH(SceneGeometry, geometry);
    QFETCH(Switches, switches);
    MainWindow window;
    QVERIFY(Start(window));
    const int height = [&] {
      window.openScene(SceneGeometry{}, Switches{.ShowMeasures = true});
      return window.measuresStrip()->height();
    }();
    window.openScene(geometry, switches);
    MeasuresStrip* strip = window.measuresStrip();
    QVERIFY(!strip->text().isEmpty());
    QCOMPARE(strip->height(), height);
    const int margins = 2 * strip->margin();
    QVERIFY2(strip->heightForWidth(strip->width()) <= strip->height(), qPrintable(strip->text()));
    QVERIFY2(strip->fontMetrics().boundingRect(QRect(0, 0, strip->width() - margins, 1000), Qt::TextWordWrap,
                                               strip->text()).height() <= strip->height() - margins,
             qPrintable(strip->text()));
  }

  void exitLeavesTheEventLoopAtOnceWithoutClosing() {
    MainWindow window;
    QVERIFY(Start(window));
    struct CloseCounter : QObject {
      int closes = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) ++closes;
        return false;
      }
    } counter;
    window.installEventFilter(&counter);
    QTimer::singleShot(0, &window, [&] { Item(window, "exitAction")->trigger(); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(counter.closes, 0);  // nothing was asked of the window
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
