// Runs every benchmark, then prints each one's minimum, median and maximum
// over the repetitions, and the ratios against their floors measured in the
// same run, beside their goals. A benchmark that fails, or a figure that is
// missing, fails the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

#include "results.h"

namespace vevuvi::bench {

Results& CurrentResults() {
  static Results results;
  return results;
}

namespace {

void Fail(const std::string& error) {
  std::vector<std::string>& errors = CurrentResults().errors;
  if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
}

// Shows Google Benchmark's own summary of each benchmark and keeps every
// repetition's figures for the table at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      // "Redraw/heaviest/563x316/manual_time" -> "Redraw/heaviest/563x316"
      const std::string name = run.run_name.function_name;
      if (run.error_occurred) {
        Fail(name + ": " + run.error_message);
        shown.push_back(run);
      } else if (run.run_type == Run::RT_Iteration) {
        CurrentResults().nanoseconds[name].push_back(run.GetAdjustedRealTime());
        for (const auto& [key, counter] : run.counters) {
          CurrentResults().counters[name + ":" + key].push_back(counter.value);
        }
        if (run.repetitions <= 1) shown.push_back(run);
      } else {
        shown.push_back(run);
      }
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }
};

struct Range {
  double min = 0, median = 0, max = 0;
};

Range Over(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return {values.front(), median, values.back()};
}

// The figures of this run under `key`, one per repetition: a benchmark's
// time, or "benchmark:counter". A missing one is an error, so that a table
// row never vanishes silently.
std::optional<std::vector<double>> Values(const std::string& key) {
  const Results& r = CurrentResults();
  for (const auto* table : {&r.nanoseconds, &r.counters}) {
    if (const auto it = table->find(key); it != table->end() && !it->second.empty()) return it->second;
  }
  // Only a run of every benchmark must have every figure.
  const std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "." || filter == "all") Fail(key + ": no figure in this run");
  return std::nullopt;
}

// Figures of different benchmarks (the drawing at two sizes) come from
// repetitions that are not paired:
// their ratio combines the medians for the median and the extremes for the
// bounds, so that the range holds whatever pairing one takes.
Range Over(Range a, Range b) { return {a.min / b.max, a.median / b.median, a.max / b.min}; }

// Figures measured in the same loop, such as a redraw and the clear beside
// it, are paired in each repetition: `combine` takes the two of each.
template <typename Combine>
std::optional<Range> Paired(const std::string& a, const std::string& b, Combine combine) {
  const std::optional<std::vector<double>> x = Values(a), y = Values(b);
  if (!x || !y) return std::nullopt;
  if (x->size() != y->size()) {
    Fail(a + ", " + b + ": not as many of one as of the other");
    return std::nullopt;
  }
  std::vector<double> combined;
  for (std::size_t i = 0; i < x->size(); ++i) combined.push_back(combine((*x)[i], (*y)[i]));
  return Over(combined);
}

std::optional<Range> PairedRatio(const std::string& a, const std::string& b) {
  return Paired(a, b, [](double x, double y) { return x / y; });
}

// The drawing itself, the redraw less the clear of the same frame, in ns.
std::optional<Range> Drawing(const std::string& scene, const std::string& frame) {
  const std::string redraw = "Redraw/" + scene + "/" + frame;
  return Paired(redraw, redraw + ":clear_ns", [](double r, double clear) { return r - clear; });
}

std::optional<Range> RedrawOverClear(const std::string& scene, const std::string& frame) {
  const std::string redraw = "Redraw/" + scene + "/" + frame;
  return PairedRatio(redraw, redraw + ":clear_ns");
}

void PrintTimes() {
  std::printf("\n%-40s %12s %12s %12s\n", "benchmark (real time)", "min", "median", "max");
  const auto row = [](const std::string& what, const std::vector<double>& values) {
    const Range r = Over(values);
    const bool ms = r.median >= 1e6;
    const double unit = ms ? 1e6 : 1e3;
    const char* name = ms ? "ms" : "us";
    std::printf("%-40s %9.1f %s %9.1f %s %9.1f %s\n", what.c_str(), r.min / unit, name, r.median / unit, name,
                r.max / unit, name);
  };
  const Results& results = CurrentResults();
  for (const auto& [name, values] : results.nanoseconds) {
    row(name, values);
    for (const auto& [key, counter] : results.counters) {
      if (key.starts_with(name + ":") && key.ends_with("_ns")) {
        row("  " + key.substr(name.size() + 1, key.size() - name.size() - 4) + ", in the same loop", counter);
      }
    }
  }
  for (const auto& [key, values] : results.counters) {
    const std::size_t at = key.find(":peak_kib_");
    if (at == std::string::npos) continue;
    const Range r = Over(values);
    const std::string what = "peak memory, " + key.substr(at + 10);
    std::printf("%-40s %9.0f kB %9.0f kB %9.0f kB\n", what.c_str(), r.min, r.median, r.max);
  }
}

struct Ratio {
  std::string what;
  std::optional<Range> value;
  double goal;  // 0: no goal, reported for what it shows
};

std::optional<Range> DrawingGrowth(const std::string& scene, const std::string& frame) {
  const std::optional<Range> here = Drawing(scene, frame), base = Drawing(scene, FrameName(kClientFrame));
  if (!here || !base) return std::nullopt;
  return Over(*here, *base);
}

void PrintDrawing() {
  std::printf("\n%-52s %10s %10s %10s\n", "drawing = redraw - clear (us)", "min", "median", "max");
  for (const char* scene : {"heaviest", "divergent"}) {
    for (const Frame& f : {kClientFrame, kLargeFrame, kScaledClientFrame}) {
      const std::string frame = FrameName(f);
      const std::optional<Range> d = Drawing(scene, frame);
      if (!d) continue;
      const std::string what = std::string(scene) + ", " + frame;
      std::printf("%-52s %10.1f %10.1f %10.1f\n", what.c_str(), d->min / 1e3, d->median / 1e3, d->max / 1e3);
    }
  }
}

void PrintRatios() {
  const std::string client = FrameName(kClientFrame), large = FrameName(kLargeFrame),
                    scaled = FrameName(kScaledClientFrame);
  const Ratio ratios[] = {
      {"redraw / clear, heaviest scene, " + client, RedrawOverClear("heaviest", client), 4},
      {"redraw / clear, divergent start-up, " + client, RedrawOverClear("divergent", client), 4},
      {"redraw / clear, heaviest scene, " + large, RedrawOverClear("heaviest", large), 1.3},
      {"redraw / clear, divergent start-up, " + large, RedrawOverClear("divergent", large), 1.3},
      {"drawing at " + large + " / at " + client + ", heaviest", DrawingGrowth("heaviest", large), 0},
      {"drawing at " + large + " / at " + client + ", divergent", DrawingGrowth("divergent", large), 0},
      {"drawing at " + scaled + " / at " + client + ", heaviest", DrawingGrowth("heaviest", scaled), 0},
      {"drawing at " + scaled + " / at " + client + ", divergent", DrawingGrowth("divergent", scaled), 0},
      {"drag move / bare-widget move", PairedRatio("DragMove/MainWindow", "DragMove/MainWindow:bare_ns"), 1.5},
      {"start-up / bare program", PairedRatio("StartUp/vevuvi", "StartUp/vevuvi:bare_ns"), 1.2},
      {"start-up / reference (menu bar, text)", PairedRatio("StartUp/vevuvi", "StartUp/vevuvi:reference_ns"), 0},
      {"peak memory / bare program", PairedRatio("StartUp/vevuvi:peak_kib_vevuvi", "StartUp/vevuvi:peak_kib_bare"), 1.1},
      {"peak memory / reference (menu bar, text)",
       PairedRatio("StartUp/vevuvi:peak_kib_vevuvi", "StartUp/vevuvi:peak_kib_reference"), 0},
  };
  std::printf("\n%-52s %8s %17s %6s\n", "ratio (same run)", "median", "range", "goal");
  for (const Ratio& r : ratios) {
    if (!r.value) continue;
    const Range v = *r.value;
    char range[32];
    std::snprintf(range, sizeof range, "%.2f .. %.2f", v.min, v.max);
    if (r.goal > 0) {
      std::printf("%-52s %8.2f %17s %6.2f  %s\n", r.what.c_str(), v.median, range, r.goal,
                  v.median <= r.goal ? "met" : "NOT MET");
    } else {
      std::printf("%-52s %8.2f %17s %6s\n", r.what.c_str(), v.median, range, "-");
    }
  }
}

std::string CpuModel() {
  QFile cpuinfo("/proc/cpuinfo");
  if (cpuinfo.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
      if (line.startsWith("model name")) return line.mid(line.indexOf(':') + 1).trimmed().toStdString();
    }
  }
  return "unknown CPU";
}

// Whatever else ran on the machine meanwhile: the load average over the last
// minute, as the kernel counts it.
std::string LoadAverage() {
  QFile loadavg("/proc/loadavg");
  if (!loadavg.open(QIODevice::ReadOnly)) return "unknown";
  return loadavg.readAll().split(' ').first().toStdString();
}

void PrintMachine() {
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  std::printf("\n%s; %u hardware threads, %s, load average %s; Qt %s, offscreen platform\n", date,
              std::thread::hardware_concurrency(), CpuModel().c_str(), LoadAverage().c_str(), qVersion());
}

// The offscreen platform with two screens (a large one at 1x, one at 2x),
// from a configuration file that must outlive the application.
bool UseOffscreenScreens(QTemporaryFile& config) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return false;  // the caller's choice stands
  if (!config.open()) return false;
  config.write(R"({"screens": [
    {"name": "1x", "x": 0, "y": 0, "width": 4000, "height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "2x", "x": 4000, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2}
  ]})");
  config.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
  return true;
}

}  // namespace
}  // namespace vevuvi::bench

int main(int argc, char** argv) {
  using namespace vevuvi::bench;
  QTemporaryFile config;
  UseOffscreenScreens(config);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintTimes();
  PrintDrawing();
  PrintRatios();
  PrintMachine();
  benchmark::Shutdown();
  const auto& errors = CurrentResults().errors;
  for (const std::string& error : errors) std::fprintf(stderr, "FAILED: %s\n", error.c_str());
  return errors.empty() ? 0 : 1;
}
