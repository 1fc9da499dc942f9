// Starts the real program, or a bare Qt program with a dialog and a window of
// the same sizes ("bare"; "bare-text" puts one line of text in the dialog, so
// that it pays for loading the fonts too), and stops at a marker:
//   startup: ends the process the moment the dialog first paints;
//   memory:  closes the dialog, drags in the main window, prints the peak
//            resident memory (kiB) and ends.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "app/program.h"

namespace {

long PeakResidentKib() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

// Ends the process at the first paint of any dialog.
class StopAtDialogPaint final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && qobject_cast<QDialog*>(watched)) std::_Exit(0);
    return false;
  }
};

void DragThenReport(QWidget* client) {
  const auto send = [client](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, client->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  held, Qt::NoModifier);
    QCoreApplication::sendEvent(client, &e);
    QCoreApplication::processEvents();
  };
  send(QEvent::MouseButtonPress, {300, 250}, Qt::LeftButton);
  for (int i = 0; i < 200; ++i) send(QEvent::MouseMove, {310.0 + i % 50, 250}, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, {310, 250}, Qt::NoButton);
  std::printf("%ld\n", PeakResidentKib());
  std::fflush(stdout);
  std::_Exit(0);
}

int Bare(QApplication& app, bool memory, bool withText) {
  {
    QDialog dialog;
    dialog.setFixedSize(304, 305);
    if (withText) (new QLabel("Parlant de...", &dialog))->move(16, 8);
    if (memory) QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
  }
  QMainWindow window;
  auto* client = new QWidget;
  window.setCentralWidget(client);
  window.resize(563, 316);
  window.show();
  if (memory) QTimer::singleShot(0, [client] { DragThenReport(client); });
  return app.exec();
}

int Program(QApplication& app, bool memory) {
  if (memory) {
    // Close the About dialog as soon as it is open, then drag in the window.
    QTimer::singleShot(0, [] {
      const auto closeDialog = [](auto& self) -> void {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          modal->close();
          QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
              if (auto* form = qobject_cast<vevuvi::MainWindow*>(w)) DragThenReport(form->canvas());
            }
          });
        } else {
          QTimer::singleShot(1, [self] { self(self); });
        }
      };
      closeDialog(closeDialog);
    });
  }
  return vevuvi::RunProgram(app);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s vevuvi|bare|bare-text startup|memory\n", argv[0]);
    return 2;
  }
  const bool program = std::strcmp(argv[1], "vevuvi") == 0;
  const bool memory = std::strcmp(argv[2], "memory") == 0;
  QApplication app(argc, argv);
  StopAtDialogPaint stop;
  if (!memory) app.installEventFilter(&stop);
  return program ? Program(app, memory) : Bare(app, memory, std::strcmp(argv[1], "bare-text") == 0);
}
