#include "scene/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "scene/catalan_text.h"
#include "scene/scene_text.h"
#include "support/case_name.h"
#include "support/gtest_comma_locale.h"

namespace vevuvi {
namespace {

struct ReadCase {
  const char* name;
  const char* text;
  std::optional<double> expected;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name << " «" << c.text << "»"; }

class ReadsNumbers : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsNumbers, OnlyPlainFiniteOnes) {
  const ReadCase& c = GetParam();
  const auto value = ReadNumber(c.text);
  ASSERT_EQ(value.has_value(), c.expected.has_value()) << (value ? std::to_string(*value) : "refused");
  if (value) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*c.expected));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsNumbers,
    ::testing::Values(ReadCase{"whole", "12", 12.0}, ReadCase{"negative_fraction", "-12.5", -12.5},
                      ReadCase{"leading_point", ".5", 0.5}, ReadCase{"trailing_point", "5.", 5.0},
                      ReadCase{"plus_sign", "+2", 2.0}, ReadCase{"exponent", "1e-3", 1e-3},
                      ReadCase{"capital_exponent_with_sign", "1E+3", 1e3}, ReadCase{"subnormal", "4.9e-324", 4.9e-324},
                      ReadCase{"minus_zero", "-0", -0.0}, ReadCase{"largest", "1.7976931348623157e308", 1.7976931348623157e308},
                      ReadCase{"empty", "", std::nullopt}, ReadCase{"sign_alone", "-", std::nullopt},
                      ReadCase{"point_alone", ".", std::nullopt}, ReadCase{"exponent_alone", "e5", std::nullopt},
                      ReadCase{"exponent_without_digits", "1e", std::nullopt},
                      ReadCase{"exponent_sign_without_digits", "1e+", std::nullopt},
                      ReadCase{"hexadecimal", "0x10", std::nullopt}, ReadCase{"hexadecimal_float", "0x1p3", std::nullopt},
                      ReadCase{"infinity", "inf", std::nullopt}, ReadCase{"not_a_number", "nan", std::nullopt},
                      ReadCase{"leading_space", " 5", std::nullopt}, ReadCase{"trailing_space", "5 ", std::nullopt},
                      ReadCase{"comma", "1,5", std::nullopt}, ReadCase{"two_points", "1.2.3", std::nullopt},
                      ReadCase{"two_signs", "+-5", std::nullopt}, ReadCase{"beyond_the_range", "1e999", std::nullopt},
                      ReadCase{"below_the_smallest_subnormal", "1e-400", std::nullopt},
                      ReadCase{"zero_with_a_huge_negative_exponent", "0e-400", 0.0}),
    test::CaseName());

struct ShortestCase {
  const char* name;
  double value;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const ShortestCase& c) { return out << c.name; }

class WritesShortest : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(WritesShortest, AndReadsBackTheSameDouble) {
  const ShortestCase& c = GetParam();
  EXPECT_EQ(ShortestNumber(c.value), c.text);
  const auto back = ReadNumber(ShortestNumber(c.value));
  ASSERT_TRUE(back);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Values, WritesShortest,
    ::testing::Values(ShortestCase{"pixel", 250, "250"}, ShortestCase{"thousand", 1000, "1000"},
                      ShortestCase{"tenth", 0.1, "0.1"}, ShortestCase{"third", 1.0 / 3, "0.3333333333333333"},
                      ShortestCase{"minus_zero", -0.0, "-0"}, ShortestCase{"huge", 1e20, "1e20"},
                      ShortestCase{"whole_but_past_1e15", 1e15, "1e15"},
                      ShortestCase{"tiny_negative", -2.5e-300, "-2.5e-300"},
                      ShortestCase{"smallest_subnormal", 4.9406564584124654e-324, "5e-324"}),
    test::CaseName());

// Numbers for people in each style the program writes them in.
struct PeopleCase {
  const char* name;
  double value;
  NumberStyle style;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const PeopleCase& c) { return out << c.name; }

class WritesForPeople : public ::testing::TestWithParam<PeopleCase> {};

TEST_P(WritesForPeople, WithADecimalCommaAndNoMinusZero) {
  const PeopleCase& c = GetParam();
  EXPECT_EQ(PeopleNumber(c.value, c.style), c.text);
}

constexpr NumberStyle kCaption{};
constexpr NumberStyle kSpoken{.Decimals = 1};
constexpr NumberStyle kLength{.Decimals = 1, .TrueMinus = true};
constexpr NumberStyle kRatio{.Decimals = 2, .KeepZeros = true, .TrueMinus = true, .ExponentWhenTiny = true};

INSTANTIATE_TEST_SUITE_P(
    Styles, WritesForPeople,
    ::testing::Values(PeopleCase{"whole_trimmed", 200, kCaption, "200"},
                      PeopleCase{"two_decimals_trimmed", -200.0 / 3, kCaption, "-66,67"},
                      PeopleCase{"one_decimal_rounds", 200.0 / 3, kSpoken, "66,7"},
                      PeopleCase{"trailing_zero_dropped", 2.5, kCaption, "2,5"},
                      PeopleCase{"rounds_to_whole", 0.999, kSpoken, "1"},
                      PeopleCase{"tiny_negative_is_no_minus_zero", -0.04, kSpoken, "0"},
                      PeopleCase{"kept_zeros", -1, kRatio, "−1,00"},
                      PeopleCase{"kept_zeros_positive", 1.0 / 3, kRatio, "0,33"},
                      PeopleCase{"kept_zeros_never_minus_zero", -0.0, kRatio, "0,00"},
                      PeopleCase{"typeset_minus", -66.66, kLength, "−66,7"},
                      PeopleCase{"tiny_keeps_its_sign_with_an_exponent", -1e-5, kRatio, "−1,000e−05"},
                      PeopleCase{"tiny_rounds_without_the_switch", -1e-5, kCaption, "0"},
                      PeopleCase{"just_reads_as_a_hundredth", 0.005, kRatio, "0,01"},
                      PeopleCase{"below_a_billion_in_digits", 999999999, kSpoken, "999999999"},
                      PeopleCase{"a_billion_with_an_exponent", 1e9, kSpoken, "1,000e+09"},
                      PeopleCase{"a_doubles_range_not_cut_short", -1.7e308, kLength, "−1,700e+308"}),
    test::CaseName());

using test::CommaLocale;

TEST_F(CommaLocale, NumbersKeepTheirPoint) {
  ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  EXPECT_EQ(PrintNumber("%.2f", 2.5), "2.50");
  EXPECT_EQ(ReadNumber("-12.5"), -12.5);
  EXPECT_EQ(ShortestNumber(0.1), "0.1");
  EXPECT_EQ(CatalanNumber(100), "100");
  EXPECT_EQ(CatalanNumber(-200.0 / 3), "-66,67");
  EXPECT_EQ(CatalanNumber(1.5e17), "1,500e+17");
  EXPECT_EQ(PeopleNumber(-2.5, NumberStyle{.Decimals = 1, .KeepZeros = true, .TrueMinus = true}), "−2,5");

  SceneState scene;
  scene.ObjectX = 120.25;
  const std::string text = FormatSceneText(scene, Switches{});
  EXPECT_EQ(text, "objecte-x=120.25");
  const SceneTextResult back = ParseSceneText(text + "&alcada=-12,5");
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(back)) << MessageOf(std::get<SceneTextError>(back));
  EXPECT_EQ(std::get<SceneSetup>(back).Geometry.ObjectX, 120.25);
  EXPECT_EQ(std::get<SceneSetup>(back).Geometry.ObjectHeight, -12.5);
}

}  // namespace
}  // namespace vevuvi
