// The window and the About dialog under a real platform colour scheme, read
// from the platform theme plug-in as a desktop would load it. The scheme file
// comes from the environment (VEVUVI_COLOUR_SCHEME, a qt6ct colour scheme,
// and VEVUVI_SCHEME_KIND, light or dark);
// the test writes the theme's configuration in a folder of its own before
// Qt starts, and then measures the contrast on the pixels shown.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "support/modal.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/qt_surface.h"
#include "app/scene_canvas.h"
#include "render/contrast.h"
#include "render/draw_scene.h"
#include "support/screen.h"

using namespace vevuvi;
using test::OnScreen;

namespace {

QString SchemePath() { return qEnvironmentVariable("VEVUVI_COLOUR_SCHEME"); }

// A colour of the scheme file by its palette role, as the theme reads it.
QColor SchemeColour(QPalette::ColorRole role) {
  QSettings scheme(SchemePath(), QSettings::IniFormat);
  const QStringList active = scheme.value("ColorScheme/active_colors").toStringList();
  return role < active.size() ? QColor(active[role].trimmed()) : QColor();
}

double Ratio(const QColor& a, const QColor& b) { return ContrastRatio(FromQColor(a), FromQColor(b)); }

// The highest contrast any pixel of `area` has against `background`: for a
// line or a text, that of its inked pixels.
double InkContrast(const QImage& image, QRect area, const QColor& background) {
  area &= image.rect();
  double best = 1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) best = std::max(best, Ratio(image.pixelColor(x, y), background));
  }
  return best;
}

[[nodiscard]] bool Start(MainWindow& window) {
  test::WhenModalOpens(&window, [](QWidget* dialog) { dialog->close(); });
  window.load();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  return QTest::qWaitFor([&] { return OnScreen(*window.canvas()) != QImage(); });
}

// Whether the scheme is one of the light ones the scene's colours were made
// for, as the test's registration says.
bool IsLight() { return qEnvironmentVariable("VEVUVI_SCHEME_KIND") == "light"; }

}  // namespace

class ColourSchemeTest : public QObject {
  Q_OBJECT

 private slots:
  // Without the theme in force every other check here would prove nothing.
  void theSchemeIsInForce() {
    const QPalette palette = QApplication::palette();
    for (const auto role : {QPalette::Base, QPalette::Text, QPalette::WindowText, QPalette::Button}) {
      QCOMPARE(palette.color(role), SchemeColour(role));
    }
  }

  // Every element, the grid and the hint included, measured where it is drawn
  // (the grid only in its own row, so that it cannot stand in for another).
  void sceneStandsOutOnItsBackground_data() {
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("least");
    QTest::addColumn<bool>("grid");
    const double marks = kGraphicsContrast, text = kTextContrast;
    QTest::newRow("grid") << QRect(25, 90, 1, 5) << marks << true;
    QTest::newRow("axis") << QRect(40, 175, 5, 1) << marks << false;
    QTest::newRow("lens") << QRect(300, 90, 1, 5) << marks << false;
    QTest::newRow("object") << QRect(100, 140, 1, 5) << marks << false;
    QTest::newRow("ray") << QRect(150, 125, 5, 1) << marks << false;
    QTest::newRow("image") << QRect(500, 200, 1, 5) << marks << false;
    QTest::newRow("label Focus") << QRect(400, 20, 35, 14) << text << false;
    QTest::newRow("the hint") << QRect(311, 70, 150, 14) << text << false;
  }
  void sceneStandsOutOnItsBackground() {
    QFETCH(QRect, area);
    QFETCH(double, least);
    QFETCH(bool, grid);
    MainWindow window;
    QVERIFY(Start(window));
    if (grid) window.findChild<QAction*>("gridAction")->trigger();
    QMouseEvent hover(QEvent::MouseMove, QPointF(301, 60), window.canvas()->mapToGlobal(QPointF(301, 60)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.canvas(), &hover);
    QVERIFY(test::ShowsItsState(*window.canvas()));
    const QImage shown = OnScreen(*window.canvas());
    const QColor background = shown.pixelColor(60, 110);  // off every line
    const double measured = InkContrast(shown, area, background);
    std::printf("scene %s on %s: %.2f:1\n", QTest::currentDataTag(), qPrintable(background.name()), measured);
    QVERIFY2(measured >= least, qPrintable(QString("%1:1").arg(measured)));
  }

  // Under a light scheme the scene is what the platform's colours give, pixel
  // for pixel: the same picture drawn on them directly. Under a dark one it
  // is drawn on white, as the figures are.
  void backgroundIsThePlatformsOnlyUnderALightScheme() {
    MainWindow window;
    QVERIFY(Start(window));
    const QImage shown = OnScreen(*window.canvas());
    if (!IsLight()) {
      QCOMPARE(shown.pixelColor(60, 110), QColor(Qt::white));
      return;
    }
    QCOMPARE(shown.pixelColor(60, 110), SchemeColour(QPalette::Base));

    QImage direct(shown.size(), QImage::Format_RGB32);
    QtSurface surface;
    surface.setSystemColours(SchemeColour(QPalette::Base), SchemeColour(QPalette::Text));
    surface.begin(direct, 1);
    DrawScene(surface, window.canvas()->scene(), window.currentSwitches());
    surface.end();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), direct);
  }

  void aboutCreditsReadOnTheirGrey_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("subject") << "subjectLabel";
    QTest::newRow("topic") << "topicLabel";
  }
  void aboutCreditsReadOnTheirGrey() {
    QFETCH(QString, name);
    AboutDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* label = dialog.findChild<QLabel*>(name);
    QVERIFY(label);
    const QImage shown = OnScreen(*label);
    const QColor grey = shown.pixelColor(0, 0);
    QCOMPARE(grey, QColor(192, 192, 192));
    const double measured = InkContrast(shown, shown.rect(), grey);
    std::printf("credit %s on %s: %.2f:1\n", qPrintable(name), qPrintable(grey.name()), measured);
    QVERIFY2(measured >= kTextContrast, qPrintable(QString("%1:1").arg(measured)));
    // Where the window's text colour reads there, it is kept.
    const QColor windowText = SchemeColour(QPalette::WindowText);
    if (Ratio(windowText, grey) >= kTextContrast) {
      QCOMPARE(label->palette().color(QPalette::WindowText), windowText);
    }
  }
};

// The theme's configuration must be in place before Qt reads it, so before
// the application starts.
int main(int argc, char** argv) {
  if (!QFile::exists(SchemePath())) {
    std::printf("skipped: needs the colour scheme %s (Debian's qt6ct)\n", qPrintable(SchemePath()));
    return 77;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  if (!config.isValid() || !QDir(config.path()).mkpath("qt6ct")) return 2;
  {
    QSettings settings(config.filePath("qt6ct/qt6ct.conf"), QSettings::IniFormat);
    settings.setValue("Appearance/color_scheme_path", SchemePath());
    settings.setValue("Appearance/custom_palette", true);
    settings.setValue("Appearance/style", "Fusion");
  }
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
  QApplication app(argc, argv);
  ColourSchemeTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "colour_scheme_test.moc"
