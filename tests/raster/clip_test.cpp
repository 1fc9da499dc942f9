#include "raster/clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <random>

#include "support/case_name.h"

namespace vevuvi {
namespace {

constexpr Rect kBox{0, 0, 100, 50};
constexpr double kEpsilon = 1e-9;

TEST(ClipSegment, KeepsInsideCutsCrossingDropsOutside) {
  const auto inside = ClipSegment({10, 10, 20, 30}, kBox);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->X1, 10);
  EXPECT_EQ(inside->Y2, 30);

  const auto crossing = ClipSegment({-1e7, 25, 1e7, 25}, kBox);
  ASSERT_TRUE(crossing);
  EXPECT_NEAR(crossing->X1, 0, kEpsilon);
  EXPECT_NEAR(crossing->X2, 100, kEpsilon);
  EXPECT_EQ(crossing->Y1, 25);

  EXPECT_FALSE(ClipSegment({-10, -10, -5, 60}, kBox));     // left of the box
  // This line is y = x + 100, so across the box's width y runs from 100 to 200, below the bottom
  // edge at 50.
  EXPECT_FALSE(ClipSegment({0, 100, 1e9, 1e9 + 100}, kBox));  // beside it, never through
  EXPECT_FALSE(ClipSegment({0, 0, std::numeric_limits<double>::infinity(), 0}, kBox));        // not finite
}

// Half the sweep's segments are aimed through a point inside the box, from
// far outside it on both sides; the other half lie wholly beyond one of the
// box's edges. Exactly the first half must come back, each cut inside the
// box, on its line and through its point.
TEST(ClipSegment, SweepKeepsEveryAimedSegmentAndDropsEveryOther) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_real_distribution<double> reach(1, 1e6);
  constexpr int kSegments = 5000;
  int crossed = 0;
  for (int i = 0; i < kSegments; ++i) {
    SCOPED_TRACE(::testing::Message() << "segment " << i);
    const bool through = i % 2 == 0;
    Segment s{};
    double px = 0, py = 0;  // the aimed-at point
    if (through) {
      px = kBox.Left + 1e-3 + unit(random) * (kBox.Right - kBox.Left - 2e-3);
      py = kBox.Top + 1e-3 + unit(random) * (kBox.Bottom - kBox.Top - 2e-3);
      const double angle = unit(random) * 6.283185307179586;
      const double back = reach(random), ahead = reach(random);
      s = {px - back * std::cos(angle), py - back * std::sin(angle), px + ahead * std::cos(angle),
           py + ahead * std::sin(angle)};
    } else {
      // Both ends beyond the same edge, as far out as the aimed ones reach.
      const double x1 = -1e6 + unit(random) * 2e6, x2 = -1e6 + unit(random) * 2e6;
      const double beyond1 = 1e-3 + unit(random) * 1e6, beyond2 = 1e-3 + unit(random) * 1e6;
      switch (i / 2 % 4) {
        case 0: s = {kBox.Left - beyond1, x1, kBox.Left - beyond2, x2}; break;
        case 1: s = {kBox.Right + beyond1, x1, kBox.Right + beyond2, x2}; break;
        case 2: s = {x1, kBox.Top - beyond1, x2, kBox.Top - beyond2}; break;
        default: s = {x1, kBox.Bottom + beyond1, x2, kBox.Bottom + beyond2}; break;
      }
    }
    const auto cut = ClipSegment(s, kBox);
    ASSERT_EQ(cut.has_value(), through);
    if (!cut) continue;
    ++crossed;
    const double length = std::hypot(s.X2 - s.X1, s.Y2 - s.Y1);
    for (const auto& [x, y] : {std::pair{cut->X1, cut->Y1}, std::pair{cut->X2, cut->Y2}}) {
      EXPECT_GE(x, kBox.Left - 1e-6);
      EXPECT_LE(x, kBox.Right + 1e-6);
      EXPECT_GE(y, kBox.Top - 1e-6);
      EXPECT_LE(y, kBox.Bottom + 1e-6);
      // The cross product with the original direction stays near zero.
      const double cross = (s.X2 - s.X1) * (y - s.Y1) - (s.Y2 - s.Y1) * (x - s.X1);
      EXPECT_NEAR(cross / length, 0, 1e-6);
    }
    // The aimed-at point lies between the cut's ends.
    const double cutX = cut->X2 - cut->X1, cutY = cut->Y2 - cut->Y1;
    const double along = ((px - cut->X1) * cutX + (py - cut->Y1) * cutY) / (cutX * cutX + cutY * cutY);
    EXPECT_GE(along, -1e-9);
    EXPECT_LE(along, 1 + 1e-9);
  }
  EXPECT_EQ(crossed, kSegments / 2);
}

// Ends so far out that the cut's parameter alone, rounded, would put the cut
// ends anywhere on the line (a ray from an object 1e150 pixels left to a lens
// 1e157 pixels right), or so far apart that their distance overflows.
struct FarCase {
  const char* name;
  Segment segment;
  std::optional<Segment> cut;
};

std::ostream& operator<<(std::ostream& out, const FarCase& c) {
  return out << c.name << " {" << c.segment.X1 << ", " << c.segment.Y1 << ", " << c.segment.X2 << ", "
             << c.segment.Y2 << "}";
}

class CutsFarSegments : public ::testing::TestWithParam<FarCase> {};

TEST_P(CutsFarSegments, ToTheBoxOnTheirLine) {
  const FarCase& c = GetParam();
  const auto cut = ClipSegment(c.segment, kBox);
  ASSERT_EQ(cut.has_value(), c.cut.has_value());
  if (!cut) return;
  for (const double x : {cut->X1, cut->X2}) {
    EXPECT_GE(x, kBox.Left);
    EXPECT_LE(x, kBox.Right);
  }
  for (const double y : {cut->Y1, cut->Y2}) {
    EXPECT_GE(y, kBox.Top);
    EXPECT_LE(y, kBox.Bottom);
  }
  EXPECT_NEAR(cut->X1, c.cut->X1, 1e-6);
  EXPECT_NEAR(cut->Y1, c.cut->Y1, 1e-6);
  EXPECT_NEAR(cut->X2, c.cut->X2, 1e-6);
  EXPECT_NEAR(cut->Y2, c.cut->Y2, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Segments, CutsFarSegments,
    ::testing::Values(
        FarCase{"across_from_1e150_left_to_1e157_right", {-1e150, 25, 1e157, 25}, Segment{0, 25, 100, 25}},
        FarCase{"across_from_1e157_right_to_1e150_left", {1e157, 25, -1e150, 25}, Segment{100, 25, 0, 25}},
        FarCase{"down_from_1e150_above_to_1e157_below", {40, -1e150, 40, 1e157}, Segment{40, 0, 40, 50}},
        FarCase{"nearly_across_far_ends", {-1e150, 20, 1e157, 20.000001}, Segment{0, 20, 100, 20}},
        FarCase{"far_ends_beside_the_box", {-1e150, 60, 1e157, 60}, std::nullopt},
        FarCase{"distance_overflows", {-1.5e308, 25, 1.5e308, 25}, Segment{0, 25, 100, 25}},
        FarCase{"distance_overflows_downwards", {70, 1.5e308, 70, -1.5e308}, Segment{70, 50, 70, 0}}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
