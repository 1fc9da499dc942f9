#pragma once

#include <optional>

namespace vevuvi {

struct Segment {
  double X1, Y1, X2, Y2;
};

struct Rect {
  double Left, Top, Right, Bottom;
};

// Cuts a segment down to the part inside `box` (Liang-Barsky). Empty when no
// part of it is inside. Rays of extreme scenes end millions of pixels away;
// cutting them first keeps every drawing back end in its comfortable range.
std::optional<Segment> ClipSegment(const Segment& segment, const Rect& box);

}  // namespace vevuvi
