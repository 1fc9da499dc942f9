#include "scene/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/case_name.h"

namespace vevuvi {
namespace {

using test::PrintTo;

struct RoundCase {
  const char* name;
  double value;
  std::optional<std::int16_t> expected;
};

class RoundToInt16Test : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, RoundsHalfToEvenWithinRange) {
  EXPECT_EQ(RoundToInt16(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundToInt16Test,
    ::testing::Values(
        RoundCase{"half_down_to_even", 158.5, 158}, RoundCase{"half_up_to_even", 159.5, 160},
        RoundCase{"negative_half_to_even", -108.5, -108}, RoundCase{"negative_half_odd", -6.5, -6},
        RoundCase{"just_below_half", 158.49999999, 158}, RoundCase{"just_above_half", 158.50000001, 159},
        RoundCase{"fraction_near_minus_seven", -6.51, -7}, RoundCase{"zero", 0.0, 0},
        RoundCase{"negative_zero", -0.0, 0}, RoundCase{"top_of_range", 32767.0, 32767},
        RoundCase{"half_above_top_rounds_in", 32766.5, 32766},
        RoundCase{"half_at_top_rounds_out", 32767.5, std::nullopt},
        RoundCase{"bottom_of_range", -32768.0, -32768},
        RoundCase{"half_below_bottom_rounds_in", -32768.5, -32768},
        RoundCase{"beyond_bottom", -32769.0, std::nullopt}, RoundCase{"huge", 1e300, std::nullopt},
        RoundCase{"infinity", std::numeric_limits<double>::infinity(), std::nullopt},
        RoundCase{"nan", std::numeric_limits<double>::quiet_NaN(), std::nullopt}),
    test::CaseName());

TEST(RoundToInt16Clamped, SaturatesAtTheLimits) {
  EXPECT_EQ(RoundToInt16Clamped(12.5), 12);
  EXPECT_EQ(RoundToInt16Clamped(13.5), 14);
  EXPECT_EQ(RoundToInt16Clamped(1e9), 32767);
  EXPECT_EQ(RoundToInt16Clamped(-1e9), -32768);
  EXPECT_EQ(RoundToInt16Clamped(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(RoundHalfEven, AgreesWithNearbyIntOverASweepOfHalves) {
  // The default floating-point environment rounds to nearest even; the helper
  // must agree without relying on it.
  for (int i = -2000; i <= 2000; ++i) {
    const double v = i * 0.25;
    ASSERT_EQ(RoundHalfEven(v), std::nearbyint(v)) << v;
  }
}

}  // namespace
}  // namespace vevuvi
