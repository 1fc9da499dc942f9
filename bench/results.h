#pragma once

#include <map>
#include <string>
#include <vector>

#include "render/window_metrics.h"

namespace vevuvi::bench {

// What this run measured, by benchmark name ("Redraw/heaviest/563x316"),
// the frame named as FrameName() names it:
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

// A window size the redraw is measured at.
struct Frame {
  int width, height;  // logical pixels
  bool scaled;        // on the 2x screen
};
inline constexpr Frame kClientFrame{static_cast<int>(kClientArea.Width), static_cast<int>(kClientArea.Height),
                                    false};  // the start-up client area
inline constexpr Frame kLargeFrame{3840, 2160, false};
inline constexpr Frame kScaledClientFrame{kClientFrame.width, kClientFrame.height, true};

// "563x316", "563x316@2x": the frame's part of a benchmark's name.
inline std::string FrameName(const Frame& frame) {
  return std::to_string(frame.width) + "x" + std::to_string(frame.height) + (frame.scaled ? "@2x" : "");
}

}  // namespace vevuvi::bench
