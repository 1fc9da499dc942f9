/*
 * Checks that ClipSegment returns the part of a segment that lies in a box, and nothing when the
 * segment misses the box or is not finite. Picked segments pin down these outcomes; a sweep with a
 * fixed seed then checks that the cut ends stay in the box and on the original line.
 */
#include "raster/clip.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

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

TEST(ClipSegment, SweepStaysOnTheLineAndInsideTheBox) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-1e6, 1e6);
  for (int i = 0; i < 5000; ++i) {
    const Segment s{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
    const auto cut = ClipSegment(s, kBox);
    if (!cut) continue;
    for (const auto& [x, y] : {std::pair{cut->X1, cut->Y1}, std::pair{cut->X2, cut->Y2}}) {
      EXPECT_GE(x, kBox.Left - 1e-6);
      EXPECT_LE(x, kBox.Right + 1e-6);
      EXPECT_GE(y, kBox.Top - 1e-6);
      EXPECT_LE(y, kBox.Bottom + 1e-6);
      // The cross product with the original direction stays near zero.
      const double cross = (s.X2 - s.X1) * (y - s.Y1) - (s.Y2 - s.Y1) * (x - s.X1);
      // Dividing by the segment's length turns the cross product into the cut end's distance from
      // the line, so one tolerance fits long and short segments.
      EXPECT_NEAR(cross / std::hypot(s.X2 - s.X1, s.Y2 - s.Y1), 0, 1e-6);
    }
  }
}

}  // namespace
}  // namespace vevuvi
