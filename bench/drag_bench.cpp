// One accepted drag move through the real window: the mouse event, the drag
// step, the redraw and the paint that puts it on the screen; against the same
// event path into a bare widget whose paint only clears.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <chrono>

#include "app/main_window.h"
#include "app/scene_canvas.h"
#include "qtdraw/qt_convert.h"
#include "support/mouse_events.h"

namespace {

using namespace vevuvi;

void DragMoveTo(QWidget* target, QPointF at) {
  test::SendLeftDrag(*target, QEvent::MouseMove, at);
  QCoreApplication::processEvents();  // the paint that shows the new picture
}

class BareWidget final : public QWidget {
 public:
  BareWidget() {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kClientSize);
  }

 protected:
  void mouseMoveEvent(QMouseEvent*) override { update(); }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// The two moves alternate in one loop, each first in its turn, so that
// whatever else the machine does meanwhile weighs on both alike. The time
// reported is the window's; the bare widget's is a counter of the same
// repetition.
void DragMove(benchmark::State& state) {
  MainWindow window;  // the start-up scene; the load step's dialog is not part of a drag
  window.show();
  BareWidget bare;
  bare.show();
  if (!QTest::qWaitForWindowExposed(&window) || !QTest::qWaitForWindowExposed(&bare)) {
    state.SkipWithError("no window");
    return;
  }
  QWidget* client = window.canvas();
  test::SendLeftDrag(*client, QEvent::MouseButtonPress, QPointF(300, 250));

  using Clock = std::chrono::steady_clock;
  const auto timed = [](QWidget* target, QPointF at) {
    const Clock::time_point start = Clock::now();
    DragMoveTo(target, at);
    return Clock::now() - start;
  };
  Clock::duration bareTotal{};
  bool bareFirst = true;
  int i = 0;
  for (auto _ : state) {
    const QPointF at(320 + (i++ % 40), 250);
    Clock::duration windowTime{};
    if (bareFirst) {
      bareTotal += timed(&bare, at);
      windowTime = timed(client, at);
    } else {
      windowTime = timed(client, at);
      bareTotal += timed(&bare, at);
    }
    bareFirst = !bareFirst;
    state.SetIterationTime(std::chrono::duration<double>(windowTime).count());
  }
  if (window.canvas()->scene().LensX < 320) {
    state.SkipWithError("the drag did not move the lens");
    return;
  }
  state.counters["bare_ns"] = benchmark::Counter(std::chrono::duration<double, std::nano>(bareTotal).count(),
                                                 benchmark::Counter::kAvgIterations);
}

BENCHMARK(DragMove)->Name("DragMove/MainWindow")->UseManualTime();

}  // namespace
