#pragma once

#include <map>
#include <string>
#include <vector>

namespace vevuvi::bench {

// What this run measured, by benchmark name ("Redraw/heaviest/563x316"):
// the real time per iteration of each repetition, in nanoseconds, and the
// value of each counter a benchmark reported, once per repetition.
struct Results {
  std::map<std::string, std::vector<double>> nanoseconds;
  std::map<std::string, std::vector<double>> counters;
  std::vector<std::string> errors;  // "name: message", one per failed run
};
Results& CurrentResults();

// The offscreen platform's screens: the first at 1x, large enough for a
// 3840x2160 window, the second at 2x, as a high-density laptop screen.
inline constexpr int kScaledScreen = 1;

}  // namespace vevuvi::bench
