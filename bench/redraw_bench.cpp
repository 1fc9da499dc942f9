// One redraw of the scene as the program makes it: a paint request to the
// canvas, which draws straight into the window's backing store, at three
// sizes; beside a paint of the same window that only clears, with the same
// kind of surface on the same backing store. The difference is what drawing
// the scene costs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <string>

#include "app/scene_canvas.h"
#include "clear_instead.h"
#include "qtdraw/qt_surface.h"
#include "results.h"
#include "support/mouse_events.h"

namespace {

using namespace vevuvi;

using bench::ClearInstead;
using bench::Frame;

// Puts a new top-level widget on the frame's screen at the frame's size and
// waits until it is shown; false (and the benchmark in error) if it cannot.
bool Show(benchmark::State& state, QWidget& widget, Frame f) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const int screen = f.scaled ? bench::kScaledScreen : 0;
  if (screen >= screens.size()) {
    state.SkipWithError("no 2x screen: QT_QPA_PLATFORM must be left to the benchmark");
    return false;
  }
  widget.setScreen(screens[screen]);
  widget.move(screens[screen]->geometry().topLeft());
  widget.resize(f.width, f.height);
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) {
    state.SkipWithError("the window was never shown");
    return false;
  }
  const qreal expected = f.scaled ? 2 : 1;
  if (widget.devicePixelRatioF() != expected || widget.size() != QSize(f.width, f.height)) {
    state.SkipWithError("the window has not the frame's size and pixel ratio");
    return false;
  }
  return true;
}

// The direct path needs a backing store that is an image the surface can
// draw on; anything else would measure the fallback copy instead.
bool DrawsOnBackingStore(benchmark::State& state, const QWidget& window) {
  const QPaintDevice* store = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
  if (store && store->devType() == QInternal::Image &&
      QtSurface::canDrawOn(static_cast<const QImage*>(store)->format())) {
    return true;
  }
  state.SkipWithError("the backing store is not an image the surface draws on");
  return false;
}

enum class Scene { Heaviest, DivergentStartUp };

void MeasureRedraw(benchmark::State& state, Frame f, Scene which) {
  SceneCanvas canvas;
  canvas.resetScene();
  if (!Show(state, canvas, f) || !DrawsOnBackingStore(state, canvas)) return;
  if (which == Scene::Heaviest) {
    // Grid and rays on; the object dragged inside the focal length, so that
    // the image is virtual with its construction lines; the hover hint shown.
    canvas.setSwitches({LensType::Convergent, true, true});
    test::SendLeftDrag(canvas, QEvent::MouseButtonPress, {100, 160});
    test::SendLeftDrag(canvas, QEvent::MouseMove, {250, 160});
    test::SendLeftDrag(canvas, QEvent::MouseButtonRelease, {250, 160});
    test::SendMouse(canvas, QEvent::MouseMove, {50, 175}, Qt::NoButton, Qt::NoButton);  // over the axis
    if (canvas.scene().ObjectX != 250 || !canvas.scene().HintVisible) {
      state.SkipWithError("the mouse did not set up the heaviest scene");
      return;
    }
  } else {
    canvas.setSwitches({LensType::Divergent, false, true});
  }
  ClearInstead clearInstead;
  canvas.installEventFilter(&clearInstead);

  // Each redraw is timed beside a clear of the same window, so that what
  // the machine is doing meanwhile weighs on both alike; the difference is
  // the drawing. The time reported is the redraw's. The first paint of a
  // pair can pay for what the one before it left behind (the dirty cache
  // lines of a large frame), so the two take turns going first.
  using Clock = std::chrono::steady_clock;
  const auto timed = [&](bool clearOnly) {
    clearInstead.on = clearOnly;
    const Clock::time_point start = Clock::now();
    canvas.repaint();
    return Clock::now() - start;
  };
  Clock::duration cleared{};
  bool clearFirst = true;
  for (auto _ : state) {
    Clock::duration drawn{};
    if (clearFirst) {
      cleared += timed(true);
      drawn = timed(false);
    } else {
      drawn = timed(false);
      cleared += timed(true);
    }
    clearFirst = !clearFirst;
    state.SetIterationTime(std::chrono::duration<double>(drawn).count());
  }
  state.counters["clear_ns"] = benchmark::Counter(std::chrono::duration<double, std::nano>(cleared).count(),
                                                  benchmark::Counter::kAvgIterations);
}

// Each frame's two scenes, in the order the results table lists them.
[[maybe_unused]] const bool kRegistered = [] {
  for (const Frame& frame : {bench::kClientFrame, bench::kLargeFrame, bench::kScaledClientFrame}) {
    const std::string name = bench::FrameName(frame);
    benchmark::RegisterBenchmark(("Redraw/heaviest/" + name).c_str(), MeasureRedraw, frame, Scene::Heaviest)
        ->UseManualTime();
    benchmark::RegisterBenchmark(("Redraw/divergent/" + name).c_str(), MeasureRedraw, frame,
                                 Scene::DivergentStartUp)
        ->UseManualTime();
  }
  return true;
}();

}  // namespace
