// Starts one of three programs and stops it at a marker:
//   vevuvi     the real program;
//   reference  the fair floor: what any program pays that shows a main
//              window with a menu bar and text in the scene's font, started
//              the same way (the main window made, a dialog of the About
//              dialog's size shown first and alone, a label in it);
//   bare       the same windows with no menu and no text at all.
// Markers:
//   startup  ends the process at the first complete frame of the first
//            dialog: the dialog and each of its visible children painted
//            (so every font it shows is loaded), and the frame handed to the
//            window system;
//   memory   closes the dialog, drags in the main window, prints the peak
//            resident memory (kiB) and ends.
// Exits 3 when the marker is not reached in time.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/scene_canvas.h"
#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "support/mouse_events.h"

namespace {

constexpr int kDeadline = 20000;  // ms to reach the marker, on a slow machine too

long PeakResidentKib() {
  QFile status("/proc/self/status");
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

// Ends the process once the first dialog's first frame is complete. Qt paints
// a window and its children in one pass and then flushes it, so the check
// runs from the event loop after the paint that completes the set.
class StopAtFirstCompleteFrame final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* dialog = qobject_cast<QDialog*>(widget->window());
    if (!dialog) return false;
    painted_.insert(widget);
    if (!checkQueued_) {
      checkQueued_ = true;
      QMetaObject::invokeMethod(this, [this, dialog] { check(dialog); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void check(QDialog* dialog) {
    checkQueued_ = false;
    QList<QWidget*> parts = dialog->findChildren<QWidget*>();
    parts.append(dialog);
    for (QWidget* part : parts) {
      if (part->isVisible() && !part->rect().isEmpty() && !painted_.count(part)) return;  // still to come
    }
    std::_Exit(0);
  }

  std::set<QObject*> painted_;
  bool checkQueued_ = false;
};

void DragThenReport(QWidget* client) {
  const auto send = [client](QEvent::Type type, QPointF at) {
    vevuvi::test::SendLeftDrag(*client, type, at);
    QCoreApplication::processEvents();
  };
  send(QEvent::MouseButtonPress, {300, 250});
  for (int i = 0; i < 200; ++i) send(QEvent::MouseMove, {310.0 + i % 50, 250});
  send(QEvent::MouseButtonRelease, {310, 250});
  std::printf("%ld\n", PeakResidentKib());
  std::fflush(stdout);
  std::_Exit(0);
}

// The floors: the program's order (window made, dialog shown alone, then the
// window) with stand-in contents.
int Floor(QApplication& app, bool memory, bool withMenuAndText) {
  QMainWindow window;
  QWidget* client = nullptr;
  if (withMenuAndText) {
    window.menuBar()->addMenu("&Opcions")->addAction("&Trama");
    window.menuBar()->addMenu("&Ajuda")->addAction("&Parlant de...");
    auto* label = new QLabel("Focus");
    label->setFont(vevuvi::WindowFont());
    client = label;
  } else {
    client = new QWidget;
  }
  client->setFixedSize(vevuvi::kClientSize);
  window.setCentralWidget(client);
  {
    QDialog dialog;
    dialog.setFixedSize(vevuvi::AboutDialog::kSize);
    if (withMenuAndText) {
      auto* label = new QLabel("Vevuvi Dorivazada", &dialog);
      label->setFont(vevuvi::WindowFont());
      label->move(16, 8);
    }
    if (memory) QTimer::singleShot(0, &dialog, &QDialog::accept);
    dialog.exec();
  }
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
              if (auto* window = qobject_cast<vevuvi::MainWindow*>(w)) DragThenReport(window->canvas());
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
  const bool known = argc == 3 && (!std::strcmp(argv[1], "vevuvi") || !std::strcmp(argv[1], "reference") ||
                                   !std::strcmp(argv[1], "bare"));
  if (!known || (std::strcmp(argv[2], "startup") != 0 && std::strcmp(argv[2], "memory") != 0)) {
    std::fprintf(stderr, "usage: %s vevuvi|reference|bare startup|memory\n", argv[0]);
    return 2;
  }
  const bool memory = std::strcmp(argv[2], "memory") == 0;
  QApplication app(argc, argv);
  StopAtFirstCompleteFrame stop;
  if (!memory) app.installEventFilter(&stop);
  QTimer::singleShot(kDeadline, [] {
    std::fprintf(stderr, "startup_probe: no marker after %d ms\n", kDeadline);
    std::_Exit(3);
  });
  if (std::strcmp(argv[1], "vevuvi") == 0) return Program(app, memory);
  return Floor(app, memory, std::strcmp(argv[1], "reference") == 0);
}
