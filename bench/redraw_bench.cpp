// One redraw of the scene on the Qt surface, against clearing the same image.
#include <benchmark/benchmark.h>

#include "app/qt_surface.h"
#include "render/draw_scene.h"

namespace {

using namespace vevuvi;

struct Frame {
  int width, height;
  qreal ratio;
};

// Grid, rays, a virtual convergent image with its construction lines, the hint.
SceneState Heaviest() {
  SceneState s;
  s.ObjectX = 250;
  s.HintVisible = true;
  s.HintX = 112.5;
  s.HintY = 145;
  return s;
}

void Clear(benchmark::State& state, Frame f) {
  QtSurface surface;
  for (auto _ : state) {
    surface.Begin({f.width, f.height}, f.ratio);
    surface.Clear();
    surface.End();
    benchmark::DoNotOptimize(surface.Image().constBits());
  }
}

void Redraw(benchmark::State& state, Frame f, SceneState scene, Switches switches) {
  QtSurface surface;
  for (auto _ : state) {
    surface.Begin({f.width, f.height}, f.ratio);
    DrawScene(surface, scene, switches);
    surface.End();
    benchmark::DoNotOptimize(surface.Image().constBits());
  }
}

const Switches kHeaviest{LensType::Convergent, true, true};
const Switches kDivergent{LensType::Divergent, false, true};

#define VEVUVI_FRAME_BENCHES(label, w, h, r)                                                  \
  BENCHMARK_CAPTURE(Clear, label, Frame{w, h, r})->Name("Clear/" label)->UseRealTime();       \
  BENCHMARK_CAPTURE(Redraw, label, Frame{w, h, r}, Heaviest(), kHeaviest)                    \
      ->Name("Redraw/heaviest/" label)->UseRealTime();                                        \
  BENCHMARK_CAPTURE(Redraw, label, Frame{w, h, r}, SceneState{}, kDivergent)                 \
      ->Name("Redraw/divergent/" label)->UseRealTime();

VEVUVI_FRAME_BENCHES("563x316", 563, 316, 1)
VEVUVI_FRAME_BENCHES("3840x2160", 3840, 2160, 1)
VEVUVI_FRAME_BENCHES("563x316@2x", 563, 316, 2)

}  // namespace
