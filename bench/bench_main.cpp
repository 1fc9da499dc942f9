// Runs every benchmark, then prints each ratio against its floor measured in
// the same run, beside its goal.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <thread>

#include "ratios.h"

namespace vevuvi::bench {

Results& CurrentResults() {
  static Results results;
  return results;
}

namespace {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") continue;
      // "Redraw/heaviest/563x316/iterations:30/real_time_median" -> "Redraw/heaviest/563x316"
      std::string name = run.run_name.function_name;
      CurrentResults().nanoseconds[name] = run.GetAdjustedRealTime();
      for (const auto& [key, counter] : run.counters) CurrentResults().counters[key] = counter.value;
    }
  }
};

struct Ratio {
  const char* what;
  const char* numerator;
  const char* denominator;
  double goal;
};

double Value(const std::string& key) {
  const Results& r = CurrentResults();
  if (const auto it = r.nanoseconds.find(key); it != r.nanoseconds.end()) return it->second;
  if (const auto it = r.counters.find(key); it != r.counters.end()) return it->second;
  return 0;
}

void PrintRatios() {
  const Ratio ratios[] = {
      {"redraw / clear, heaviest scene, 563x316", "Redraw/heaviest/563x316", "Clear/563x316", 4},
      {"redraw / clear, divergent start-up, 563x316", "Redraw/divergent/563x316", "Clear/563x316", 4},
      {"redraw / clear, heaviest scene, 3840x2160", "Redraw/heaviest/3840x2160", "Clear/3840x2160", 1.3},
      {"redraw / clear, divergent start-up, 3840x2160", "Redraw/divergent/3840x2160", "Clear/3840x2160", 1.3},
      {"redraw / clear, heaviest scene, 563x316 at 2x", "Redraw/heaviest/563x316@2x", "Clear/563x316@2x", 0},
      {"redraw / clear, divergent start-up, 563x316 at 2x", "Redraw/divergent/563x316@2x", "Clear/563x316@2x", 0},
      {"drag move / bare-widget move", "DragMove/MainWindow", "DragMove/bare", 1.5},
      {"start-up / bare program", "StartUp/vevuvi", "StartUp/bare", 1.2},
      {"start-up / bare program with one label", "StartUp/vevuvi", "StartUp/bare-text", 0},
      {"peak memory / bare program", "peak_kib_vevuvi", "peak_kib_bare", 1.1},
      {"peak memory / bare program with one label", "peak_kib_vevuvi", "peak_kib_bare-text", 0},
  };
  std::printf("\n%-52s %10s %6s  %s\n", "ratio (same run)", "measured", "goal", "");
  for (const Ratio& r : ratios) {
    const double a = Value(r.numerator), b = Value(r.denominator);
    if (a <= 0 || b <= 0) continue;
    const double ratio = a / b;
    if (r.goal > 0) {
      std::printf("%-52s %10.2f %6.2f  %s\n", r.what, ratio, r.goal, ratio <= r.goal ? "met" : "NOT MET");
    } else {
      std::printf("%-52s %10.2f %6s\n", r.what, ratio, "-");
    }
  }
  std::printf("(%u cores)\n", std::thread::hardware_concurrency());
}

}  // namespace
}  // namespace vevuvi::bench

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  vevuvi::bench::RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  vevuvi::bench::PrintRatios();
  benchmark::Shutdown();
  return 0;
}
