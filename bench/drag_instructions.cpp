// Drag moves in a real X server, counted in instructions by callgrind, which
// the machine's load cannot blur. Run under
//   valgrind --tool=callgrind --instr-atstart=no
// (drag_instructions.sh does): only the counted moves are instrumented.
//   vevuvi_drag_instructions window   the program's window, dragging the lens
//   vevuvi_drag_instructions bare     a bare opaque widget of the client
//                                     area's size that only clears it
// Each move is a mouse event through Qt's window system interface, as the
// X server's would come, the redraw it causes and its flush to the server.
// Prints the number of counted moves; exits 1 if the drag did not happen.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "render/window_metrics.h"

namespace {

using namespace vevuvi;

// Moves go back and forth over this many pixels, as a hand does; the first
// rounds are not counted, so that what is counted is a drag in progress.
constexpr int kSpan = 40;
constexpr int kWarmUpMoves = 2 * kSpan;
constexpr int kCountedMoves = 2 * kSpan;

class BareWidget final : public QWidget {
 public:
  BareWidget() {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(static_cast<int>(kClientArea.Width), static_cast<int>(kClientArea.Height));
  }

 protected:
  // Redrawn at once, as the canvas is.
  void mouseMoveEvent(QMouseEvent*) override { repaint(); }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

QPoint Along(int move) {
  const int phase = move % (2 * kSpan);
  return QPoint(320 + (phase < kSpan ? phase : 2 * kSpan - 1 - phase), 250);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  if (argc < 2 || (!bare && std::strcmp(argv[1], "window") != 0)) {
    std::fprintf(stderr, "usage: %s window|bare\n", argv[0]);
    return 2;
  }
  std::unique_ptr<QWidget> top;
  SceneCanvas* canvas = nullptr;
  if (bare) {
    top = std::make_unique<BareWidget>();
  } else {
    auto window = std::make_unique<MainWindow>();
    canvas = window->canvas();
    top = std::move(window);
  }
  top->show();
  if (!QTest::qWaitForWindowExposed(top.get())) {
    std::fprintf(stderr, "the window was never shown\n");
    return 1;
  }
  QWidget* client = canvas ? static_cast<QWidget*>(canvas) : top.get();
  QWindow* handle = top->windowHandle();
  const auto inWindow = [&](QPoint p) { return client->mapTo(top.get(), p); };

  QTest::mousePress(handle, Qt::LeftButton, {}, inWindow({300, 250}));  // on the lens
  for (int i = 0; i < kWarmUpMoves; ++i) QTest::mouseMove(handle, inWindow(Along(i)));
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  for (int i = kWarmUpMoves; i < kWarmUpMoves + kCountedMoves; ++i) QTest::mouseMove(handle, inWindow(Along(i)));
  CALLGRIND_DUMP_STATS_AT("moves");
  CALLGRIND_STOP_INSTRUMENTATION;
  QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(Along(kWarmUpMoves + kCountedMoves - 1)));

  if (canvas && canvas->scene().LensX < 320) {
    std::fprintf(stderr, "the drag did not move the lens\n");
    return 1;
  }
  std::printf("%d\n", kCountedMoves);
  return 0;
}
