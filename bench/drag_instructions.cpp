// Drag moves in a real X server, counted in instructions by callgrind, which
// the machine's load cannot blur. Run under
//   valgrind --tool=callgrind --instr-atstart=no
// (drag_instructions.sh does): only the counted moves are instrumented.
//   vevuvi_drag_instructions window   the program's window, dragging the lens
//                                     back and forth over what the first
//                                     rounds went over
//   vevuvi_drag_instructions window-onwards
//                                     the same, the counted moves going on
//                                     past them, to places not visited yet
//   vevuvi_drag_instructions bare     a bare opaque widget of the client
//                                     area's size that only clears it
//   vevuvi_drag_instructions redraw WIDTHxHEIGHT
//                                     the heaviest scene's canvas at that
//                                     size: redraws, then paints of the same
//                                     canvas that only clear it, each counted
//                                     apart (the second dump)
// Each move is a mouse event through Qt's window system interface, as the
// X server's would come, the redraw it causes and its flush to the server.
// Prints the number of counted moves or paints; exits 1 if the scene did not
// come about.
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "clear_instead.h"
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

constexpr int kCountedPaints = 20;

// The heaviest scene: grid and rays on; the object dragged inside the focal
// length, so that the image is virtual with its construction lines; the
// hover hint shown over the axis.
int Redraws(const char* size) {
  int width = 0, height = 0;
  if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return 2;
  SceneCanvas canvas;
  canvas.resetScene();
  canvas.resize(width, height);
  canvas.show();
  if (!QTest::qWaitForWindowExposed(&canvas)) return 1;
  canvas.setSwitches({LensType::Convergent, true, true});
  QWindow* handle = canvas.windowHandle();
  QTest::mousePress(handle, Qt::LeftButton, {}, {100, 160});
  QTest::mouseMove(handle, {250, 160});
  QTest::mouseRelease(handle, Qt::LeftButton, {}, {250, 160});
  QTest::mouseMove(handle, {50, 175});
  if (canvas.scene().ObjectX != 250 || !canvas.scene().HintVisible) return 1;
  bench::ClearInstead clearInstead;
  canvas.installEventFilter(&clearInstead);
  for (bool clearOnly : {false, true}) {
    clearInstead.on = clearOnly;
    canvas.repaint();  // not counted: what a first paint of a kind makes once
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < kCountedPaints; ++i) canvas.repaint();
    CALLGRIND_DUMP_STATS_AT(clearOnly ? "clears" : "redraws");
    CALLGRIND_STOP_INSTRUMENTATION;
  }
  std::printf("%d\n", kCountedPaints);
  return 0;
}

QPoint Along(int move, bool onwards) {
  if (onwards && move >= kWarmUpMoves) return QPoint(320 + kSpan + move - kWarmUpMoves, 250);
  const int phase = move % (2 * kSpan);
  return QPoint(320 + (phase < kSpan ? phase : 2 * kSpan - 1 - phase), 250);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "redraw") == 0) return Redraws(argv[2]);
  const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
  const bool onwards = argc > 1 && std::strcmp(argv[1], "window-onwards") == 0;
  if (argc < 2 || (!bare && !onwards && std::strcmp(argv[1], "window") != 0)) {
    std::fprintf(stderr, "usage: %s window|window-onwards|bare|redraw WIDTHxHEIGHT\n", argv[0]);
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
  for (int i = 0; i < kWarmUpMoves; ++i) QTest::mouseMove(handle, inWindow(Along(i, onwards)));
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  for (int i = kWarmUpMoves; i < kWarmUpMoves + kCountedMoves; ++i) QTest::mouseMove(handle, inWindow(Along(i, onwards)));
  CALLGRIND_DUMP_STATS_AT("moves");
  CALLGRIND_STOP_INSTRUMENTATION;
  QTest::mouseRelease(handle, Qt::LeftButton, {}, inWindow(Along(kWarmUpMoves + kCountedMoves - 1, onwards)));

  if (canvas && canvas->scene().LensX < 320) {
    std::fprintf(stderr, "the drag did not move the lens\n");
    return 1;
  }
  std::printf("%d\n", kCountedMoves);
  return 0;
}
