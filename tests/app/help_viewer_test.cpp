#include "app/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "scene/movable.h"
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

// Sets an environment variable while it lives, then puts back what was
// there, also when a check fails half way through a test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name_, value);
  }
  ~ScopedVariable() {
    if (wasSet_) qputenv(name_, old_);
    else qunsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

  void set(const QByteArray& value) { qputenv(name_, value); }
  const QByteArray& old() const { return old_; }

 private:
  const char* name_;
  bool wasSet_;
  QByteArray old_;
};

// The stand-in openers a test started, ended when it ends, however it ends:
// each would otherwise stay running for its whole sleep.
class StandInOpeners {
 public:
  ~StandInOpeners() {
    for (const QString& pid : running_) QProcess::execute("kill", {pid});
  }
  void started(const QString& pid) { running_ << pid; }
  void end(const QString& pid) {
    QProcess::execute("kill", {pid});
    running_.removeAll(pid);
  }

 private:
  QStringList running_;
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

  // The help text's table of keys says in words how far an arrow moves the
  // chosen thing; the keys take their steps from scene/movable.h.
  void helpTextGivesTheKeysOwnSteps() {
    QFile help(QCoreApplication::applicationDirPath() + "/optica.txt");
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(help.readAll());
    const auto says = [&](const QString& pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };
    QVERIFY2(says(QString("Cada pulsació mou l'element %1 píxel\\.").arg(kKeyStep)), "the step of an arrow");
    QVERIFY2(says(QString("Maj\\+fletxa\\s+Mou l'element %1 píxels\\.").arg(kCoarseKeyStep)),
             "the step of Shift and an arrow");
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

    ScopedVariable path("PATH", bin.toLocal8Bit() + ":" + qgetenv("PATH"));
    ScopedVariable logVariable("VEVUVI_TEST_LOG", log.toLocal8Bit());
    StandInOpeners openers;
    {
      InDirectory cd(dir);
      SystemTextViewer().open(HelpFilePath());  // returns while the opener sleeps
    }
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
    const QStringList lines = Lines(log);
    QVERIFY2(!lines.isEmpty(), "the opener logged nothing");
    openers.started(lines[0]);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.mid(1), QStringList({"1", dir + "/optica.txt"}));  // one argument, exactly the path
    // The program did not wait: the opener is still running after open() returned.
    const QString openerProcess = "/proc/" + lines[0];
    QVERIFY(QFileInfo::exists(openerProcess));
    openers.end(lines[0]);
    QVERIFY(!QFile::exists(dir + "/../pwned") && !QFile::exists("pwned"));

    // No opener anywhere: nothing is shown, and the program goes on; with the
    // opener back on PATH the next use works again.
    QVERIFY(QFile::remove(log));
    path.set(tmp.filePath("nowhere").toLocal8Bit());
    SystemTextViewer().open(dir + "/optica.txt");
    QVERIFY(!QApplication::activeModalWidget());
    for (const QWidget* w : QApplication::topLevelWidgets()) QVERIFY2(!w->isVisible(), "a window opened");
    path.set(bin.toLocal8Bit() + ":" + path.old());
    SystemTextViewer().open(dir + "/optica.txt");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 10000);
    const QStringList again = Lines(log);
    QVERIFY2(!again.isEmpty(), "the opener logged nothing the second time");
    openers.started(again[0]);
    QCOMPARE(again.size(), 3);
    QCOMPARE(again.mid(1), QStringList({"1", dir + "/optica.txt"}));
  }
};

VEVUVI_OFFSCREEN_TEST_MAIN(HelpViewerTest)
#include "help_viewer_test.moc"
