#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QImageReader>
#include <QMimeData>
#include <QTest>

#include "app/main_window.h"
#include "app/modal.h"
#include "app/program.h"
#include "app/scene_canvas.h"
#include "render/colour.h"
#include "scene/scene_text.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"

using namespace vevuvi;
namespace {

// What the canvas paints, in device pixels (a grab of the screen gives
// logical pixels on a scaled one).
QImage Painted(MainWindow& form) { return form.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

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
void Open(MainWindow& form, const char* text) {
  testing::WhenModalOpens(&form, [](QWidget* dialog) { dialog->close(); });
  form.load();
  OpenScene(form, std::get<SceneSetup>(ParseSceneText(text)));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  form.canvas()->setFocus();
  QTRY_VERIFY(form.canvas()->hasFocus());
}

void PressCopy(MainWindow& form) {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form.canvas(), Qt::Key_C, Qt::ControlModifier);
}

}  // namespace

class SceneClipboardTest : public QObject {
  Q_OBJECT

 private slots:
  void opensTheSceneWithItsMenus_data();
  void opensTheSceneWithItsMenus();
  void copiesThePictureAndTheText();
  void thePictureLeavesTheHintOut();
};

// A scene opened from the command line shows its switches in the menus,
// the lens type greyed as a choice greys it, and the canvas draws with them.
void SceneClipboardTest::opensTheSceneWithItsMenus_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("start-up") << "";
  QTest::newRow("diverging lens") << "lent=divergent&focal=80";
  QTest::newRow("grid, no rays") << "trama&sense-raigs";
  QTest::newRow("all switched") << "lent=divergent&objecte-x=150&trama&sense-raigs";
}

void SceneClipboardTest::opensTheSceneWithItsMenus() {
  QFETCH(QString, text);
  MainWindow form;
  Open(form, text.toUtf8().constData());
  const Switches menus = form.currentSwitches();
  QCOMPARE(QString::fromStdString(FormatSceneText(form.canvas()->scene(), menus)), text);
  QCOMPARE(QString::fromStdString(FormatSceneText(form.canvas()->scene(), form.canvas()->switches())), text);
  const bool divergent = menus.Lens == LensType::Divergent;
  QCOMPARE(form.findChild<QAction*>("divergentAction")->isEnabled(), !divergent);
  QCOMPARE(form.findChild<QAction*>("convergentAction")->isEnabled(), divergent);
}

// One copy holds both: the PNG is exactly what the canvas paints, device
// pixel for device pixel, and the text reads back as the same scene.
void SceneClipboardTest::copiesThePictureAndTheText() {
  MainWindow form;
  Open(form, "focal=80&objecte-x=150&alcada=-40&trama");
  QTest::mouseMove(form.canvas(), QPoint(540, 300));  // over nothing: no hint
  PressCopy(form);

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data);
  QCOMPARE(data->text(), QString("focal=80&objecte-x=150&alcada=-40&trama"));
  const auto back = std::get<SceneSetup>(ParseSceneText(data->text().toStdString()));
  QCOMPARE(back.Geometry.ObjectX, form.canvas()->scene().ObjectX);
  QCOMPARE(back.Geometry.ObjectHeight, form.canvas()->scene().ObjectHeight);

  const QImage png = ClipboardPng();
  const QImage screen = Painted(form);
  const QSize device = (QSizeF(form.canvas()->size()) * ExpectedRatio()).toSize();
  QCOMPARE(png.size(), device);
  QCOMPARE(screen.size(), device);
  QVERIFY2(png == screen, "the copied picture is the screen's");
  QVERIFY(testing::HasColourIn(png, QRect(QPoint(150, 190) * ExpectedRatio(), QSize(2, 2) * ExpectedRatio()),
                               testing::ToQColor(colours::DarkBlue)));

  // A key of the scene: no menu item carries it.
  for (const QAction* action : form.findChildren<QAction*>()) {
    QVERIFY2(!action->shortcuts().contains(QKeySequence(QKeySequence::Copy)), qPrintable(action->text()));
  }
}

void SceneClipboardTest::thePictureLeavesTheHintOut() {
  MainWindow form;
  Open(form, "");
  QTest::mouseMove(form.canvas(), QPoint(300, 80));  // over the lens
  QTRY_VERIFY(form.canvas()->scene().HintVisible);
  const QRect hint = QRect(QPoint(300, 80), QSize(200, 30));
  const auto scaled = [](QRect r) { return QRect(r.topLeft() * ExpectedRatio(), r.size() * ExpectedRatio()); };
  QVERIFY(testing::RedInkColumns(Painted(form), scaled(hint)));
  PressCopy(form);
  const QImage png = ClipboardPng();
  QVERIFY(!png.isNull());
  QVERIFY2(!testing::RedInkColumns(png, scaled(hint)), "no hint on the copy");
  QCOMPARE(QGuiApplication::clipboard()->text(), QString());  // the start-up scene is the empty text
}

VEVUVI_OFFSCREEN_TEST_MAIN(SceneClipboardTest)
#include "scene_clipboard_test.moc"
