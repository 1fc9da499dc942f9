// The About dialog on screens that are not 96 dpi at 1x: a font setting that
// grows the fonts but not the pixels, and a scale factor that doubles every
// pixel. Each case needs its own process, since Qt reads those settings once
// when the application starts: the test starts itself again with the
// setting in its environment, and that run reports what the dialog shows.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include "app/about_dialog.h"

using namespace vevuvi;

namespace {

constexpr const char* kReportDirVariable = "VEVUVI_ABOUT_REPORT_DIR";
constexpr const char* kTextLabels[] = {"titleLabel", "subjectLabel", "topicLabel"};

// The reporting run: shows the dialog, writes each text's extent in its
// label's own font and dpi next to the label's box, and the picture box as
// it is drawn, in device pixels.
int Report(const QString& dir) {
  AboutDialog dialog;
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return 2;
  QFile file(QDir(dir).filePath("texts.txt"));
  if (!file.open(QIODevice::WriteOnly)) return 3;
  QTextStream out(&file);
  for (const char* name : kTextLabels) {
    auto* label = dialog.findChild<QLabel*>(name);
    if (!label) return 4;
    const QFontMetricsF metrics(label->font(), label);
    out << name << ' ' << metrics.horizontalAdvance(label->text()) << ' ' << metrics.height() << ' '
        << label->width() << ' ' << label->height() << ' ' << label->logicalDpiY() << '\n';
  }
  auto* picture = dialog.findChild<QLabel*>("pictureLabel");
  if (!picture) return 4;
  out << "ratio " << picture->devicePixelRatioF() << '\n';
  return picture->grab().toImage().save(QDir(dir).filePath("picture.png")) ? 0 : 5;
}

struct TextExtent {
  QString name;
  qreal advance = 0, height = 0;  // pixels
  int boxWidth = 0, boxHeight = 0;
  qreal dpi = 0;
};

struct ReportedDialog {
  QList<TextExtent> texts;
  qreal ratio = 0;
  QImage picture;  // the picture box, frame included, in device pixels
};

// Runs the dialog with `environment` added and reads its report.
bool RunDialog(const QStringList& environment, ReportedDialog& report) {
  QTemporaryDir dir;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& setting : environment) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
  env.insert(kReportDirVariable, dir.path());
  QProcess run;
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::ForwardedChannels);
  run.start(QCoreApplication::applicationFilePath(), {});
  if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
    qWarning("the dialog's run failed with code %d", run.exitCode());
    return false;
  }
  QFile file(QDir(dir.path()).filePath("texts.txt"));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QTextStream in(&file);
  while (!in.atEnd()) {
    const QStringList fields = in.readLine().split(' ');
    if (fields.size() == 2 && fields[0] == "ratio") report.ratio = fields[1].toDouble();
    if (fields.size() == 6) {
      report.texts.append({fields[0], fields[1].toDouble(), fields[2].toDouble(), fields[3].toInt(),
                           fields[4].toInt(), fields[5].toDouble()});
    }
  }
  report.picture = QImage(QDir(dir.path()).filePath("picture.png")).convertToFormat(QImage::Format_RGB32);
  return report.texts.size() == int(std::size(kTextLabels)) && !report.picture.isNull();
}

}  // namespace

class AboutDialogScalingTest : public QObject {
  Q_OBJECT

 private slots:
  void eachTextFitsItsBox_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<qreal>("dpi");
    QTest::newRow("96 dpi") << QStringList{"QT_FONT_DPI=96"} << 96.0;
    QTest::newRow("120 dpi, scale rounded to 1x") << QStringList{"QT_FONT_DPI=120",
                                                                  "QT_SCALE_FACTOR_ROUNDING_POLICY=Round"}
                                                  << 120.0;
    QTest::newRow("144 dpi, high-DPI scaling off") << QStringList{"QT_FONT_DPI=144",
                                                                   "QT_ENABLE_HIGHDPI_SCALING=0"}
                                                   << 144.0;
    QTest::newRow("twice the size") << QStringList{"QT_SCALE_FACTOR=2"} << 96.0;
  }
  void eachTextFitsItsBox() {
    QFETCH(QStringList, environment);
    QFETCH(qreal, dpi);
    ReportedDialog report;
    QVERIFY(RunDialog(environment, report));
    for (const TextExtent& text : report.texts) {
      QCOMPARE(text.dpi, dpi);  // the setting took effect
      // The whole text cell inside the box: no glyph loses its side or its
      // lower edge.
      QVERIFY2(text.advance <= text.boxWidth,
               qPrintable(QString("%1 is %2 wide in a %3 box").arg(text.name).arg(text.advance).arg(text.boxWidth)));
      QVERIFY2(text.height <= text.boxHeight,
               qPrintable(QString("%1 is %2 high in a %3 box").arg(text.name).arg(text.height).arg(text.boxHeight)));
    }
  }

  // At 96 dpi the fonts are the dialog's own: as many pixels as at any dpi.
  void textsKeepTheirPixelSizeAtEveryDpi() {
    ReportedDialog at96, at144;
    QVERIFY(RunDialog({"QT_FONT_DPI=96"}, at96));
    QVERIFY(RunDialog({"QT_FONT_DPI=144", "QT_ENABLE_HIGHDPI_SCALING=0"}, at144));
    for (int i = 0; i < at96.texts.size(); ++i) {
      QCOMPARE(at144.texts[i].height, at96.texts[i].height);
      QVERIFY(qAbs(at144.texts[i].advance - at96.texts[i].advance) <= 1);
    }
  }

  // At twice the size the picture is drawn in device pixels: its one-pixel
  // grid line (picture x 10) covers exactly two device columns in the grid's
  // colour, with the background right beside them. A 1x picture scaled up
  // shows it as a blur four columns wide, half as dark.
  void pictureIsSharpAtTwiceTheSize() {
    ReportedDialog report;
    QVERIFY(RunDialog({"QT_SCALE_FACTOR=2"}, report));
    QCOMPARE(report.ratio, 2.0);
    QCOMPARE(report.picture.size(), QSize(404, 270));  // the 202 x 135 box
    // Device rows of picture row 5, above the lens and the rays; the picture
    // starts inside the box's one-pixel frame.
    const int frame = 2, line = frame + 2 * 10;
    for (const int y : {frame + 10, frame + 11}) {
      const QRgb background = report.picture.pixel(line - 4, y);
      const QRgb grid = report.picture.pixel(line, y);
      QVERIFY(grid != background);
      QCOMPARE(report.picture.pixel(line - 1, y), grid);
      QCOMPARE(report.picture.pixel(line - 2, y), background);
      QCOMPARE(report.picture.pixel(line + 1, y), background);
      // The grid's own colour, not a mix with the background.
      QVERIFY(qAbs(qRed(grid) - 200) <= 12 && qAbs(qGreen(grid) - 205) <= 12 && qAbs(qBlue(grid) - 215) <= 12);
    }
  }
};

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsSet(kReportDirVariable)) return Report(qEnvironmentVariable(kReportDirVariable));
  AboutDialogScalingTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "about_dialog_scaling_test.moc"
