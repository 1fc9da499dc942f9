// The exercise in the window: "Amaga la imatge" hides the image and its
// rays, a press places the prediction, the keys move it, showing the image
// tells the distance, a fixed lens stays where the teacher put it, and the
// copy carries the exercise.
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "app/main_window.h"
#include "app/measures_strip.h"
#include "app/scene_canvas.h"
#include "qtdraw/qt_convert.h"
#include "render/colour.h"
#include "scene/exercise.h"
#include "scene/scene_text.h"
#include "support/modal.h"
#include "support/offscreen_main.h"
#include "support/pixels.h"

using namespace vevuvi;
namespace {

QImage Painted(MainWindow& window) { return window.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

QAction* HideImage(MainWindow& window) { return window.findChild<QAction*>("hideImageAction"); }

void Open(MainWindow& window, const char* text) {
  test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
  window.load();
  const SceneTextResult parsed = ParseSceneText(text);
  QVERIFY2(std::holds_alternative<SceneSetup>(parsed), text);
  const SceneSetup& scene = std::get<SceneSetup>(parsed);
  window.openScene(scene.Geometry, scene.SceneSwitches, scene.SceneExercise);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.canvas()->setFocus();
  QTRY_VERIFY(window.canvas()->hasFocus());
}

QString Description(SceneCanvas* canvas) {
  QAccessibleInterface* scene = QAccessible::queryAccessibleInterface(canvas);
  return scene ? scene->text(QAccessible::Description) : QString();
}

bool HasColour(const QImage& image, Colour colour) { return test::HasColourIn(image, image.rect(), ToQColor(colour)); }

}  // namespace

class ExerciseWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void hidingLeavesNoImageNoRayAndShowingBringsThemBack();
  void aPressPlacesTheMarkAndKeysMoveIt();
  void theMarkIsAThingForTheScreenReader();
  void showingTellsTheDistance_data();
  void showingTellsTheDistance();
  void aFixedLensIgnoresPressesHoverAndKeys();
  void theCopyCarriesTheExercise();
  void withoutAnExerciseThePictureIsAsBefore();
  void theMeasuresKeepTheImageHiddenToo();
};

void ExerciseWindowTest::hidingLeavesNoImageNoRayAndShowingBringsThemBack() {
  MainWindow window;
  Open(window, "");
  QVERIFY(HasColour(Painted(window), colours::DarkRed));
  QVERIFY(HasColour(Painted(window), colours::DarkGreen));
  QSignalSpy changed(window.canvas(), &SceneCanvas::exerciseChanged);
  HideImage(window)->trigger();
  QVERIFY(window.canvas()->scene().Exercise.ImageHidden);
  const QImage hidden = Painted(window);
  QVERIFY2(!HasColour(hidden, colours::DarkRed), "no pixel of the image's colour");
  QVERIFY2(!HasColour(hidden, colours::DarkGreen), "no ray");
  QVERIFY(HasColour(hidden, colours::DarkBlue));  // the object stays
  QCOMPARE(changed.count(), 1);
  QVERIFY(Description(window.canvas()).contains("La imatge és amagada"));
  QVERIFY(!Description(window.canvas()).contains("Imatge real"));

  HideImage(window)->trigger();
  QVERIFY(HasColour(Painted(window), colours::DarkRed));
  QCOMPARE(changed.count(), 2);
}

void ExerciseWindowTest::aPressPlacesTheMarkAndKeysMoveIt() {
  MainWindow window;
  Open(window, "sense-imatge");
  QVERIFY(HideImage(window)->isChecked());  // the menu shows what the text set
  SceneCanvas* canvas = window.canvas();
  QVERIFY(!HasColour(Painted(window), colours::Purple));
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(450, 250));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(450, 250));
  QCOMPARE(canvas->scene().Exercise.Prediction, (PredictionMark{450, 250}));
  const QImage marked = Painted(window);
  QVERIFY(test::HasColourIn(marked, QRect(444, 244, 13, 13), ToQColor(colours::Purple)));

  // Tab past the five things reaches the mark; the arrows move it.
  for (int i = 0; i < 6; ++i) QTest::keyClick(canvas, Qt::Key_Tab);
  QVERIFY(canvas->keyboard().PredictionChosen);
  QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(canvas, Qt::Key_Up);
  QCOMPARE(canvas->scene().Exercise.Prediction, (PredictionMark{460, 249}));
  QCOMPARE(canvas->scene().LensX, kStartLensX);
}

// Tab's stop on the mark is the screen reader's focus too, named with the
// mark's place; the mark is one of the scene's things only while the image
// is hidden.
void ExerciseWindowTest::theMarkIsAThingForTheScreenReader() {
  MainWindow window;
  Open(window, "sense-imatge");
  SceneCanvas* canvas = window.canvas();
  QAccessibleInterface* scene = QAccessible::queryAccessibleInterface(canvas);
  QVERIFY(scene);
  QCOMPARE(scene->childCount(), 6);
  QAccessibleInterface* mark = scene->child(5);
  QCOMPARE(mark->text(QAccessible::Name), QStringLiteral("Predicció, sense marcar"));
  QCOMPARE(scene->indexOfChild(mark), 5);

  for (int i = 0; i < 6; ++i) QTest::keyClick(canvas, Qt::Key_Tab);
  QCOMPARE(scene->focusChild(), mark);
  QVERIFY(mark->state().focused);
  QVERIFY(!scene->child(4)->state().focused);
  QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);  // placed on the axis at the lens, then moved
  const PredictionMark placed = *canvas->scene().Exercise.Prediction;
  QCOMPARE(mark->text(QAccessible::Name),
           QStringLiteral("Predicció, a x %1, y %2").arg(placed.X).arg(placed.Y));
  QVERIFY(mark->rect().contains(canvas->mapToGlobal(QPoint(static_cast<int>(placed.X), static_cast<int>(placed.Y)))));

  HideImage(window)->trigger();  // the image shown: five things again, none of them the mark
  QCOMPARE(scene->childCount(), 5);
  QVERIFY(scene->focusChild() != mark);
  QVERIFY(scene->indexOfChild(scene->focusChild()) >= 0);
}

void ExerciseWindowTest::showingTellsTheDistance_data() {
  QTest::addColumn<QString>("scene");
  QTest::addColumn<QPoint>("press");
  QTest::addColumn<QString>("told");
  // The start-up image's tip is at (500, 225).
  QTest::newRow("right on the tip") << "" << QPoint(500, 225)
                                    << QString::fromUtf8("La predicció és a 0 píxels de la punta de la imatge");
  QTest::newRow("twelve pixels left") << "" << QPoint(488, 225)
                                      << QString::fromUtf8("La predicció és a 12 píxels de la punta de la imatge");
  // f 100, u 180: v 225, A -1,25, tip 62,5 below the axis, drawn at (525, 238).
  QTest::newRow("magnified image") << "objecte-x=120" << QPoint(520, 226)
                                   << QString::fromUtf8("La predicció és a 13 píxels de la punta de la imatge");
  // The object at the focus: the rays leave parallel.
  QTest::newRow("no image") << "objecte-x=200" << QPoint(500, 250)
                            << QString::fromUtf8("No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels");
}

void ExerciseWindowTest::showingTellsTheDistance() {
  QFETCH(QString, scene);
  QFETCH(QPoint, press);
  QFETCH(QString, told);
  MainWindow window;
  Open(window, scene.toUtf8().constData());
  HideImage(window)->trigger();
  QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, press);
  QVERIFY(!Description(window.canvas()).contains(told));
  HideImage(window)->trigger();
  QCOMPARE(QString::fromStdString(PredictionCheckText(window.canvas()->scene(), LensType::Convergent)), told);
  QVERIFY2(Description(window.canvas()).contains(told), qPrintable(Description(window.canvas())));
  QVERIFY(window.canvas()->scene().Exercise.Prediction);  // kept for another try
  // Hiding again keeps the mark, and a drag from it moves it.
  HideImage(window)->trigger();
  QTest::mousePress(window.canvas(), Qt::LeftButton, {}, press + QPoint(2, 2));
  QCOMPARE(window.canvas()->scene().Exercise.Prediction, (PredictionMark{press.x() + 0.0, press.y() + 0.0}));
  QTest::mouseMove(window.canvas(), press + QPoint(20, 30));
  QTest::mouseRelease(window.canvas(), Qt::LeftButton, {}, press + QPoint(20, 30));
  QCOMPARE(window.canvas()->scene().Exercise.Prediction, (PredictionMark{press.x() + 20.0, press.y() + 30.0}));
}

void ExerciseWindowTest::aFixedLensIgnoresPressesHoverAndKeys() {
  MainWindow window;
  Open(window, "fixa=lent");
  SceneCanvas* canvas = window.canvas();
  QTest::mouseMove(canvas, QPoint(300, 40));
  QCOMPARE(canvas->cursor().shape(), Qt::ArrowCursor);
  QVERIFY(!canvas->scene().HintVisible);
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 40));
  QTest::mouseMove(canvas, QPoint(340, 40));
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(340, 40));
  QCOMPARE(canvas->scene().LensX, kStartLensX);
  // Tab goes object, height, focus: the lens is skipped.
  QTest::keyClick(canvas, Qt::Key_Tab);  // shows the mark on the object
  QTest::keyClick(canvas, Qt::Key_Tab);
  QTest::keyClick(canvas, Qt::Key_Tab);
  QCOMPARE(canvas->keyboard().Chosen, Movable::Focus);
  // The focus still moves.
  QTest::keyClick(canvas, Qt::Key_Right);
  QCOMPARE(canvas->scene().FocalLength, kStartFocalLength + 1);
  QCOMPARE(canvas->scene().LensX, kStartLensX);
}

void ExerciseWindowTest::theCopyCarriesTheExercise() {
  MainWindow window;
  Open(window, "fixa=lent,focus&sense-imatge");
  QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(480, 230));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(window.canvas(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data);
  QCOMPARE(data->text(), QString("sense-imatge&prediccio-x=480&prediccio-y=230&fixa=lent,focus"));
}

void ExerciseWindowTest::withoutAnExerciseThePictureIsAsBefore() {
  MainWindow window;
  Open(window, "");
  const QImage before = Painted(window);
  // A press on nothing with the image shown places no mark.
  QTest::mouseClick(window.canvas(), Qt::LeftButton, {}, QPoint(450, 250));
  QVERIFY(!window.canvas()->scene().Exercise.Prediction);
  QVERIFY(!HasColour(before, colours::Purple));
  QCOMPARE(Painted(window), before);
}

// The strip of measures gives away nothing the picture hides: while the
// image is hidden it shows what the student is given, and the image's
// numbers come back with the image.
void ExerciseWindowTest::theMeasuresKeepTheImageHiddenToo() {
  MainWindow window;
  Open(window, "mesures&sense-imatge");
  MeasuresStrip* strip = window.measuresStrip();
  QVERIFY(strip->isVisible());
  QCOMPARE(strip->text(), QString("u = 200 px   f = 100 px"));
  HideImage(window)->trigger();
  QCOMPARE(strip->text(),
           QString::fromUtf8("u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida"));
  HideImage(window)->trigger();
  QCOMPARE(strip->text(), QString("u = 200 px   f = 100 px"));
}

VEVUVI_OFFSCREEN_TEST_MAIN(ExerciseWindowTest)
#include "exercise_window_test.moc"
