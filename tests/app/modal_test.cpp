// The modal dialog watch of the window tests: a dialog that never opens fails
// the test that waited for it, and the watch never reaches into a later test.
// The failing tests run in a child process, whose report this test reads.
#include <QDialog>
#include <QProcess>
#include <QTest>

#include "support/modal.h"

using namespace vevuvi;

namespace {

constexpr const char* kChildVariable = "VEVUVI_MODAL_TEST_CHILD";

}  // namespace

// Run in the child: the first two fail on purpose.
class ModalWatchChild : public QObject {
  Q_OBJECT

 private slots:
  void deadlinePassesWithoutADialog() {
    QObject test;
    test::WhenModalOpens(&test, [](QWidget*) {}, std::chrono::milliseconds(50));
    QVERIFY(QTest::qWaitFor([] { return QTest::currentTestFailed(); }));
  }

  void testEndsWithoutADialog() {
    QObject test;
    test::WhenModalOpens(&test, [](QWidget* dialog) { dialog->setObjectName("touched"); });
  }

  // Neither watch above may act on this dialog. Each looked every 5 ms:
  // 200 ms open gives them forty chances.
  void aLaterDialogIsLeftAlone() {
    QDialog dialog;
    QTimer::singleShot(200, &dialog, [&] {
      if (dialog.isVisible()) dialog.done(QDialog::Accepted);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));  // closed by its own timer, not a watch
    QCOMPARE(dialog.objectName(), QString());
  }
};

class ModalWatchTest : public QObject {
  Q_OBJECT

 private slots:
  void actsOnTheDialogOnceItOpens() {
    QObject test;
    QString seen;
    test::WhenModalOpens(&test, [&](QWidget* dialog) { seen = dialog->windowTitle(); });
    QDialog dialog;
    dialog.setWindowTitle("modal");
    dialog.exec();  // the watch closes it once it has acted
    QCOMPARE(seen, QString("modal"));
  }

  void failuresStayWithTheTestThatWaited() {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildVariable, "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(60000));
    const QString report = QString::fromLocal8Bit(child.readAllStandardOutput());
    QVERIFY2(report.contains("FAIL!  : ModalWatchChild::deadlinePassesWithoutADialog() "
                             "no modal dialog opened before the deadline"),
             qPrintable(report));
    QVERIFY2(report.contains("FAIL!  : ModalWatchChild::testEndsWithoutADialog() "
                             "the test ended before the modal dialog it waited for opened"),
             qPrintable(report));
    QVERIFY2(report.contains("PASS   : ModalWatchChild::aLaterDialogIsLeftAlone()"), qPrintable(report));
    QVERIFY2(report.contains("Totals: 3 passed, 2 failed"), qPrintable(report));
  }
};

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    ModalWatchChild child;
    return QTest::qExec(&child, argc, argv);
  }
  ModalWatchTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "modal_test.moc"
