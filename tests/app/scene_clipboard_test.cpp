#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>
#include <QTest>

#include "app/main_window.h"
#include "support/modal.h"
#include "app/scene_canvas.h"
#include "qtdraw/qt_convert.h"
#include "render/colour.h"
#include "scene/scene_text.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"

using namespace vevuvi;
namespace {

// What the canvas paints, in device pixels (a grab of the screen gives
// logical pixels on a scaled one).
QImage Painted(MainWindow& window) { return window.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The ratio the test runs at: CTest runs it at 1x and, through Qt's scale
// factor, at 2x.
qreal ExpectedRatio() { return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble(); }

QImage ClipboardPng() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasFormat("image/png")) return {};
  QByteArray png = data->data("image/png");
  QBuffer buffer(&png);
  QImageReader reader(&buffer, "png");
  return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The scene after a user's drag and menu choices, with the window on the
// screen and the keyboard on the scene.
void Open(MainWindow& window, const char* text) {
  test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
  window.load();
  const SceneSetup scene = std::get<SceneSetup>(ParseSceneText(text));
  window.openScene(scene.Geometry, scene.SceneSwitches);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.canvas()->setFocus();
  QTRY_VERIFY(window.canvas()->hasFocus());
}

void PressCopy(MainWindow& window) {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window.canvas(), Qt::Key_C, Qt::ControlModifier);
}

}  // namespace

class SceneClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTheSceneWithItsMenus_data();
  void opensTheSceneWithItsMenus();
  void copiesThePictureAndTheText();
  void thePictureLeavesTheHintOut();
  void withTheMeasuresTheCopyIsTheSceneAlone();
};

// A scene opened from the command line shows its switches in the menus,
// the lens type greyed as a choice greys it, and the canvas draws with them.
void SceneClipboardTest::opensTheSceneWithItsMenus_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("start-up") << "";
  QTest::newRow("diverging lens") << "lent=divergent&focal=80";
  QTest::newRow("grid, no rays") << "trama&sense-raigs";
  QTest::newRow("all switched") << "lent=divergent&objecte-x=150&trama&sense-raigs";
  QTest::newRow("measures, Cartesian") << "objecte-x=150&mesures&cartesia";
  QTest::newRow("Cartesian, measures hidden") << "cartesia";
}

void SceneClipboardTest::opensTheSceneWithItsMenus() {
  QFETCH(QString, text);
  MainWindow window;
  Open(window, text.toUtf8().constData());
  const Switches menus = window.currentSwitches();
  QCOMPARE(QString::fromStdString(FormatSceneText(window.canvas()->scene(), menus)), text);
  const bool divergent = menus.Lens == LensType::Divergent;
  QCOMPARE(window.findChild<QAction*>("divergentAction")->isEnabled(), !divergent);
  QCOMPARE(window.findChild<QAction*>("convergentAction")->isEnabled(), divergent);
}

// One copy holds both: the PNG is exactly what the canvas paints, device
// pixel for device pixel, and the text reads back as the same scene.
void SceneClipboardTest::copiesThePictureAndTheText() {
  MainWindow window;
  Open(window, "focal=80&objecte-x=150&alcada=-40&trama");
  QTest::mouseMove(window.canvas(), QPoint(540, 300));  // over nothing: no hint
  PressCopy(window);

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data);
  QCOMPARE(data->text(), QString("focal=80&objecte-x=150&alcada=-40&trama"));
  const auto back = std::get<SceneSetup>(ParseSceneText(data->text().toStdString()));
  QCOMPARE(back.Geometry.ObjectX, window.canvas()->scene().ObjectX);
  QCOMPARE(back.Geometry.ObjectHeight, window.canvas()->scene().ObjectHeight);

  const QImage png = ClipboardPng();
  const QImage screen = Painted(window);
  const QSize device = (QSizeF(window.canvas()->size()) * ExpectedRatio()).toSize();
  QCOMPARE(png.size(), device);
  QCOMPARE(screen.size(), device);
  QVERIFY2(png == screen, "the copied picture is the screen's");
  QVERIFY(test::HasColourIn(png, QRect(QPoint(150, 190) * ExpectedRatio(), QSize(2, 2) * ExpectedRatio()),
                               ToQColor(colours::DarkBlue)));

  // A key of the scene: no menu item carries it.
  for (const QAction* action : window.findChildren<QAction*>()) {
    QVERIFY2(!action->shortcuts().contains(QKeySequence(QKeySequence::Copy)), qPrintable(action->text()));
  }
}

void SceneClipboardTest::thePictureLeavesTheHintOut() {
  MainWindow window;
  Open(window, "");
  QTest::mouseMove(window.canvas(), QPoint(300, 80));  // over the lens
  QTRY_VERIFY(window.canvas()->scene().HintVisible);
  const QRect hint = QRect(QPoint(300, 80), QSize(200, 30));
  const auto scaled = [](QRect r) { return QRect(r.topLeft() * ExpectedRatio(), r.size() * ExpectedRatio()); };
  QVERIFY(test::RedInkColumns(Painted(window), scaled(hint)));
  PressCopy(window);
  const QImage png = ClipboardPng();
  QVERIFY(!png.isNull());
  QVERIFY2(!test::RedInkColumns(png, scaled(hint)), "no hint on the copy");
  QCOMPARE(QGuiApplication::clipboard()->text(), QString());  // the start-up scene is the empty text
}

// With the measures shown, the picture is still the scene as the screen
// shows it, marks and labels of the axis included, and the strip below it is
// not in it; the text is the scene's, which brings the measures back on.
void SceneClipboardTest::withTheMeasuresTheCopyIsTheSceneAlone() {
  MainWindow window;
  Open(window, "objecte-x=150&mesures");
  QTest::mouseMove(window.canvas(), QPoint(540, 300));  // over nothing: no hint
  PressCopy(window);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data);
  QCOMPARE(data->text(), QString("objecte-x=150&mesures"));
  const QImage png = ClipboardPng();
  QCOMPARE(png.size(), (QSizeF(window.canvas()->size()) * ExpectedRatio()).toSize());
  QVERIFY2(png == Painted(window), "the copied picture is the scene's on the screen");
  // The 2F′ mark at x 500 on the axis, which only the measures draw.
  QVERIFY(test::HasColourIn(png, QRect(QPoint(500, 171) * ExpectedRatio(), QSize(1, 3) * ExpectedRatio()),
                               ToQColor(colours::Black)));
}

VEVUVI_OFFSCREEN_TEST_MAIN(SceneClipboardTest)
#include "scene_clipboard_test.moc"
