// The scene from the keyboard in the real window: the focus, Tab and the
// arrows, the mark on the screen, and the mouse taking it away.
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "qtdraw/qt_convert.h"
#include "render/colour.h"
#include "support/modal.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"
#include "support/screen.h"

using namespace vevuvi;
using test::HasColourIn;
using test::OnScreen;

namespace {

// A key with its modifiers; the default lets a row write a plain key as {Qt::Key_Tab}.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
using Keys = QList<Key>;

// The numbers the keys can change, as a row expects them.
struct Expected {
  // The defaults are the start-up scene with the object chosen and marked, so a row names only
  // what its keys change. The fields left out are compared too, so a key that also moves something
  // else fails its row.
  double objectX = 100, objectHeight = 50, lensX = 300, focalLength = 100, axisY = 175;
  Movable chosen = Movable::Object;
  bool mark = true;
};

}  // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace closes before it and opens again after. It must also come before the first addColumn
// or QFETCH of these types.
Q_DECLARE_METATYPE(Keys)
Q_DECLARE_METATYPE(Expected)

namespace {

QImage Shown(const MainWindow& window) { return OnScreen(*window.canvas()); }

// Starts the window as the program does, closing the About dialog at once,
// and waits until it has the keyboard and the start-up scene is on the screen.
[[nodiscard]] bool Start(MainWindow& window) {
  // Armed before load(), so it is in place whichever call below opens the dialog; a modal dialog
  // left open would hold the test up.
  test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
  window.load();
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  // An active window may not have painted yet, so this waits for a pixel of the lens, which starts
  // at x 300. The result is returned rather than checked here because a failing QVERIFY in a
  // helper would leave only the helper, and the test would run on.
  return QTest::qWaitFor([&] { return Shown(window).pixelColor(300, 100) == ToQColor(colours::DarkYellow); });
}

// The focus widget is looked up again for each key, because a Tab may have moved the focus since
// the last one. Some widget must have the focus when this is called.
void Type(const Keys& keys) {
  for (const Key& k : keys) QTest::keyClick(QApplication::focusWidget(), k.key, k.modifiers);
}

// Sends the event straight to the canvas, so its handler has run by the time this returns. In Qt a
// move carries no button of its own, while a press names the button that caused it; the buttons
// down at that moment go separately in held.
void MouseAt(MainWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons held = Qt::NoButton) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, window.canvas()->mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(window.canvas(), &event);
}

bool HasDarkRed(const QImage& image, QRect area) { return HasColourIn(image, area, ToQColor(colours::DarkRed)); }

// The key line's place, above the label row.
const QRect kKeyLine(0, 0, 300, 19);

}  // namespace

// Each slot builds its own window, so the chosen thing and the mark start afresh and the slots can
// run in any order. Qt Test runs a slot once for every row of the slot with the same name and
// _data.
class SceneKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void theSceneHasTheKeyboardAfterTheAboutDialog() {
    MainWindow window;
    QVERIFY(Start(window));
    // The focus is waited for, as it may settle a little after the window becomes active.
    QVERIFY(QTest::qWaitFor([&] { return window.canvas()->hasFocus(); }));
    QVERIFY2(!window.canvas()->keyboard().MarkVisible, "no mark before a key: the start-up picture is unchanged");
  }

  void keysMoveTheChosenThing_data() {
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<Expected>("expected");
    const auto shift = Qt::ShiftModifier;
    QTest::newRow("Right: the object a pixel") << Keys{{Qt::Key_Right}} << Expected{.objectX = 101};
    QTest::newRow("Shift+Left: the object ten") << Keys{{Qt::Key_Left, shift}} << Expected{.objectX = 90};
    // Up belongs to the scene, so the mark appears although no number changes.
    QTest::newRow("Up does not move the object sideways") << Keys{{Qt::Key_Up}} << Expected{};
    // The object is chosen from the start, so the first Tab only brings up its mark and the second
    // goes on to the height, which Up takes from 50 to 51.
    QTest::newRow("first Tab shows the object, the second the height")
        << Keys{{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Up}}
        << Expected{.objectHeight = 51, .chosen = Movable::ObjectHeight};
    QTest::newRow("Tab to the lens, Shift+Right")
        << Keys{{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Right, shift}}
        << Expected{.lensX = 310, .chosen = Movable::Lens};
    // Four Tabs pass the object, the height and the lens and stop at the focus; Left then shortens
    // the focal length from 100 to 99.
    QTest::newRow("Tab to the focus, Left") << Keys{{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab},
                                                    {Qt::Key_Left}}
                                            << Expected{.focalLength = 99, .chosen = Movable::Focus};
    // With no other control in the window, Shift+Tab before the first comes round to the last.
    QTest::newRow("Shift+Tab round to the axis, Down")
        << Keys{{Qt::Key_Tab}, {Qt::Key_Backtab, shift}, {Qt::Key_Down}}
        << Expected{.axisY = 176, .chosen = Movable::Axis};
    // The keys ask for 20 × 10 + 20 × 1 = 220 pixels, but from 300 down to 102 there are only 198,
    // so the presses left over must change nothing.
    QTest::newRow("the lens stops short of the object")
        << Keys{{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Tab}} + Keys(20, {Qt::Key_Left, shift}) +
               Keys(20, {Qt::Key_Left})
        << Expected{.lensX = 102, .chosen = Movable::Lens};  // 101 is not more than a pixel clear
    // Every other field keeps its default, so the key must neither move the object nor bring up
    // the mark.
    QTest::newRow("Ctrl+Right is not the scene's") << Keys{{Qt::Key_Right, Qt::ControlModifier}}
                                                   << Expected{.mark = false};
  }
  void keysMoveTheChosenThing() {
    QFETCH(Keys, keys);
    QFETCH(Expected, expected);
    MainWindow window;
    QVERIFY(Start(window));
    Type(keys);
    const SceneState& s = window.canvas()->scene();
    QCOMPARE(s.ObjectX, expected.objectX);
    QCOMPARE(s.ObjectHeight, expected.objectHeight);
    QCOMPARE(s.LensX, expected.lensX);
    QCOMPARE(s.FocalLength, expected.focalLength);
    QCOMPARE(s.AxisY, expected.axisY);
    QCOMPARE(window.canvas()->keyboard().Chosen, expected.chosen);
    QCOMPARE(window.canvas()->keyboard().MarkVisible, expected.mark);
    QVERIFY(test::ShowsItsState(*window.canvas()));
    // The mark is checked in the state above and here in the pixels, so a row without a mark also
    // shows that no key line is drawn.
    QCOMPARE(HasDarkRed(Shown(window), kKeyLine), expected.mark);
  }

  void theMarkShowsWithTheKeysAndTheMouseTakesItAway_data() {
    QTest::addColumn<QEvent::Type>("mouse");
    QTest::newRow("a move") << QEvent::MouseMove;
    QTest::newRow("a press") << QEvent::MouseButtonPress;
  }
  void theMarkShowsWithTheKeysAndTheMouseTakesItAway() {
    QFETCH(QEvent::Type, mouse);
    MainWindow window;
    QVERIFY(Start(window));
    const QImage startUp = Shown(window);
    // The object stands at x 100 and its arrow runs from y 125 to the axis at 175. The strip
    // searched below is 2 pixels wide at x 86 and covers y 121 to 178, so it takes in the left
    // side of a frame a little larger than the arrow.
    QTest::keyClick(window.canvas(), Qt::Key_Tab);
    // The frame around the object's arrow, and the key line.
    QVERIFY(QTest::qWaitFor([&] { return HasDarkRed(Shown(window), QRect(86, 121, 2, 58)); }));
    QVERIFY(HasDarkRed(Shown(window), kKeyLine));
    // Without this, dark red already in the start-up picture would pass for the key line.
    QVERIFY(!HasDarkRed(startUp, kKeyLine));

    // Over empty space: no hint, no drag, only the mark goes.
    MouseAt(window, mouse, QPointF(200, 80), mouse == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton);
    // The state changes while the event is handled, but the repaint comes later, so the picture is
    // waited for.
    QVERIFY(!window.canvas()->keyboard().MarkVisible);
    QTRY_COMPARE(Shown(window), startUp);
  }

  void tabLeavesTheSceneForTheNextControlAndShiftTabComesBack() {
    MainWindow window;
    auto* button = new QPushButton("D'acord", &window);  // a control after the scene
    button->setGeometry(500, 280, 60, 30);
    QVERIFY(Start(window));
    // Five Tabs go through the object, the height, the lens, the focus and the axis; only the
    // sixth leaves the scene.
    for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(window.canvas()->keyboard().Chosen, Movable::Axis);
    QVERIFY(window.canvas()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QTest::qWaitFor([&] { return button->hasFocus(); }));
    QVERIFY2(!window.canvas()->keyboard().MarkVisible, "the keys no longer act on the scene: no mark");
    QTRY_VERIFY(!HasDarkRed(Shown(window), kKeyLine));

    // The scene is entered from behind, so it takes up at its last thing, the axis, and shows the
    // mark at once.
    QTest::keyClick(button, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(QTest::qWaitFor([&] { return window.canvas()->hasFocus(); }));
    QCOMPARE(window.canvas()->keyboard().Chosen, Movable::Axis);
    QVERIFY(window.canvas()->keyboard().MarkVisible);
  }

  void menuAccessKeysStillOpenTheMenus_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt+O") << Qt::Key_O << "optionsMenu";
    QTest::newRow("Alt+T") << Qt::Key_T << "lensTypeMenu";
    QTest::newRow("Alt+A") << Qt::Key_A << "helpMenu";
  }
  void menuAccessKeysStillOpenTheMenus() {
    QFETCH(Qt::Key, key);
    QFETCH(QString, menu);
    MainWindow window;
    QVERIFY(Start(window));
    QVERIFY(window.canvas()->hasFocus());
    // The key goes to the canvas, not the menu bar, so this also shows that the scene lets Alt
    // keys through; the object staying at 100 confirms it.
    QTest::keyClick(window.canvas(), key, Qt::AltModifier);
    auto* opened = window.findChild<QMenu*>(menu);
    QVERIFY(opened);
    QVERIFY(QTest::qWaitFor([&] { return opened->isVisible(); }));
    QCOMPARE(window.canvas()->scene().ObjectX, 100.0);
    opened->close();
  }

  // After a menu choice, also one reached from the menu bar that an Escape
  // left in keyboard mode, and after Escape out of the menu bar, the arrows
  // act on the scene again, with their mark.
  void theArrowsMoveTheSceneAfterTheMenus_data() {
    QTest::addColumn<Keys>("menuKeys");
    const Key down{Qt::Key_Down}, escape{Qt::Key_Escape}, enter{Qt::Key_Return};
    const Key altO{Qt::Key_O, Qt::AltModifier}, altT{Qt::Key_T, Qt::AltModifier}, altA{Qt::Key_A, Qt::AltModifier};
    QTest::newRow("Alt+O, Escape, Escape") << Keys{altO, escape, escape};
    QTest::newRow("Alt+O, Return: the grid") << Keys{altO, enter};
    QTest::newRow("Alt+O, Escape, Alt+T, Return: the diverging lens") << Keys{altO, escape, altT, enter};
    QTest::newRow("Alt+T, Escape, Escape") << Keys{altT, escape, escape};
    QTest::newRow("Alt+O, Down, Return: the rays") << Keys{altO, down, enter};
    QTest::newRow("Alt+A, Escape, Alt+O, Return: the grid") << Keys{altA, escape, altO, enter};
  }
  void theArrowsMoveTheSceneAfterTheMenus() {
    QFETCH(Keys, menuKeys);
    MainWindow form;
    QVERIFY(Start(form));
    for (const Key& k : menuKeys) {
      // QTest sends a key to the widget it is given, so an open menu has to be picked out here.
      // With none open the key goes to the focus widget, which after an Escape may be the menu
      // bar.
      QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::focusWidget();
      QVERIFY(target);
      QTest::keyClick(target, k.key, k.modifiers);
      // Lets a menu finish opening or closing, and the focus move, before the next key's target is
      // chosen.
      QApplication::processEvents();
    }
    QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    QVERIFY(QTest::qWaitFor([&] { return form.canvas()->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(form.canvas()->scene().ObjectX, 101.0);
    QVERIFY(form.canvas()->keyboard().MarkVisible);
  }

  void aClickOnTheSceneShowsNoMark() {
    MainWindow window;
    QVERIFY(Start(window));
    const QImage startUp = Shown(window);
    // The point is in empty space, so the click starts no drag and the whole picture can be
    // compared with the start-up one.
    QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(200, 80));
    QVERIFY(window.canvas()->hasFocus());
    QVERIFY(!window.canvas()->keyboard().MarkVisible);
    QCOMPARE(Shown(window), startUp);
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(SceneKeyboardTest)
#include "scene_keyboard_test.moc"
