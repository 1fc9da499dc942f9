#include "app/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "support/modal.h"
#include "support/offscreen_main.h"

using namespace vevuvi;

namespace {

class RecordingViewer final : public TextViewer {
 public:
  explicit RecordingViewer(QStringList& opened) : opened_(opened) {}
  void open(const QString& file) override { opened_ << file; }

 private:
  QStringList& opened_;
};

void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
}

QStringList Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Runs the test body in `dir` and goes back to the old working directory.
struct InDirectory {
  explicit InDirectory(const QString& dir) : old(QDir::currentPath()) { QDir::setCurrent(dir); }
  ~InDirectory() { QDir::setCurrent(old); }
  QString old;
};

// An awkward folder name: spaces, quotes, a semicolon and a command.
const QString kAwkward = "help dir 'quoted' \"double\"; touch pwned $(id)";

}  // namespace

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  void helpCommandOpensTheWorkingDirectorysFile() {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(kAwkward);
    QVERIFY(QDir().mkpath(dir));
    Write(dir + "/optica.txt", "ajuda");
    InDirectory cd(dir);

    QStringList opened;
    MainWindow window(std::make_unique<RecordingViewer>(opened));
    test::WhenModalOpens(&window, [](QWidget* d) { d->close(); });
    window.load();
    window.findChild<QAction*>("helpAction")->trigger();
    window.findChild<QAction*>("helpAction")->trigger();  // each use opens another viewer
    QCOMPARE(opened, QStringList({dir + "/optica.txt", dir + "/optica.txt"}));
  }

  void withoutOneInTheWorkingDirectoryTheProgramsCopyIsOpened() {
    QTemporaryDir empty;
    InDirectory cd(empty.path());
    const QString besideProgram = QCoreApplication::applicationDirPath() + "/optica.txt";
    QVERIFY2(QFile::exists(besideProgram), "the build puts optica.txt beside the executables");
    QCOMPARE(HelpFilePath(), besideProgram);
  }

  // Through the real launch path, with a stand-in opener on PATH that records
  // its arguments and then stays running like a viewer window would.
  void systemViewerStartsTheOpenerWithoutShellOrWaiting() {
    QTemporaryDir tmp;
    const QString bin = tmp.filePath("bin");
    const QString log = tmp.filePath("arguments");
    QVERIFY(QDir().mkpath(bin));
    Write(bin + "/xdg-open",
          "#!/bin/sh\nprintf '%s\\n' \"$$\" \"$#\" \"$@\" > \"$VEVUVI_TEST_LOG.tmp\"\n"
          "mv \"$VEVUVI_TEST_LOG.tmp\" \"$VEVUVI_TEST_LOG\"\nexec sleep 30\n");
    QFile::setPermissions(bin + "/xdg-open", QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString dir = tmp.filePath(kAwkward);
    QVERIFY(QDir().mkpath(dir));
    Write(dir + "/optica.txt", "ajuda");

    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
    qputenv("VEVUVI_TEST_LOG", log.toLocal8Bit());
    {
      InDirectory cd(dir);
      SystemTextViewer().open(HelpFilePath());  // returns while the opener sleeps
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
    const QStringList lines = Lines(log);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.mid(1), QStringList({"1", dir + "/optica.txt"}));  // one argument, exactly the path
    // The program did not wait: the opener is still running after Open returned.
    const QString openerProcess = "/proc/" + lines[0];
    QVERIFY(QFileInfo::exists(openerProcess));
    QProcess::execute("kill", {lines[0]});
    QVERIFY(!QFile::exists(dir + "/../pwned") && !QFile::exists("pwned"));

    // No opener anywhere: nothing is shown, and the program goes on; with the
    // opener back on PATH the next use works again.
    QVERIFY(QFile::remove(log));
    qputenv("PATH", tmp.filePath("nowhere").toLocal8Bit());
    SystemTextViewer().open(dir + "/optica.txt");
    QVERIFY(!QApplication::activeModalWidget());
    for (const QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), "a window opened");
    qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
    SystemTextViewer().open(dir + "/optica.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
    const QStringList again = Lines(log);
    QCOMPARE(again.size(), 3);
    QCOMPARE(again.mid(1), QStringList({"1", dir + "/optica.txt"}));
    QProcess::execute("kill", {again[0]});
    qputenv("PATH", oldPath);
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
