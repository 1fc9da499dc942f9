/*
 * Checks the contrast arithmetic and the two choices built on it. RelativeLuminance feeds
 * ContrastRatio, and these ratios decide whether ReadableBackdrop keeps the platform's background
 * and text and whether ReadableText keeps a text colour on a given ground. The tables put cases
 * close to either side of the limits, so a small change in the formulas or thresholds flips a
 * result.
 */
#include "render/contrast.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/case_name.h"

namespace vevuvi {

// The PrintTo overloads stay outside the unnamed namespace: GoogleTest finds them by
// argument-dependent lookup, which searches the namespace of the type itself and would miss them
// in there. The unary plus promotes a channel to int, so that a character-sized one prints as a
// number.
void PrintTo(Colour c, std::ostream* os) { *os << "(" << +c.R << ", " << +c.G << ", " << +c.B << ")"; }
void PrintTo(const Backdrop& b, std::ostream* os) {
  *os << "background ";
  PrintTo(b.Background, os);
  *os << " text ";
  PrintTo(b.Text, os);
}

namespace {

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kCreditGrey{192, 192, 192};

// Values worked out by hand from the guidelines' formulas; the ratio is
// symmetric, so each pair is tried both ways round.
struct RatioCase {
  const char* name;
  Colour a, b;
  double ratio;
};

class ContrastRatioCase : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ContrastRatioCase, MatchesTheGuidelines) {
  const RatioCase& c = GetParam();
  EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005);
  EXPECT_NEAR(ContrastRatio(c.b, c.a), c.ratio, 0.005);
}

// The ratio is (lighter + 0.05) / (darker + 0.05) over the luminances, so black on white gives
// 1.05 / 0.05 = 21. For near_black, 10 / 255 = 0.0392 is divided by 12.92, giving 0.00304 and a
// ratio of 0.05304 / 0.05 = 1.061.
INSTANTIATE_TEST_SUITE_P(
    Ratios, ContrastRatioCase,
    ::testing::Values(RatioCase{"black_on_white_is_the_most", kBlack, kWhite, 21},
                      RatioCase{"a_colour_on_itself_is_1", colours::DarkRed, colours::DarkRed, 1},
                      RatioCase{"grid_grey_on_white", colours::Grey, kWhite, 3.949},
                      RatioCase{"lens_yellow_on_white", colours::DarkYellow, kWhite, 4.195},
                      RatioCase{"white_credits_on_their_grey", kWhite, kCreditGrey, 1.819},
                      RatioCase{"object_blue_on_a_dark_scheme", colours::DarkBlue, {0x23, 0x26, 0x29}, 1.053},
                      RatioCase{"axis_black_on_a_darker_base", kBlack, {0x3d, 0x3d, 0x3d}, 1.933},
                      // the linear part of the curve, below 0.03928
                      RatioCase{"near_black", {10, 10, 10}, kBlack, 1.061}),
    test::CaseName());

TEST(RelativeLuminance, RunsFromBlackToWhiteByChannelWeight) {
  EXPECT_DOUBLE_EQ(RelativeLuminance(kBlack), 0);
  EXPECT_NEAR(RelativeLuminance(kWhite), 1, 1e-12);
  // This agrees with the ratio table: 1.05 / (0.2159 + 0.05) = 3.949, the grid grey on white.
  EXPECT_NEAR(RelativeLuminance(colours::Grey), 0.2159, 5e-5);
  // Green weighs most, blue least.
  EXPECT_NEAR(RelativeLuminance({0, 255, 0}), 0.7152, 1e-12);
  EXPECT_NEAR(RelativeLuminance({0, 0, 255}), 0.0722, 1e-12);
}

// The platform's colours as a scheme gives them: kept where every scene
// colour and the text stand out on the background, otherwise the white and
// black the scene's palette was made for.
struct BackdropCase {
  const char* name;
  Backdrop platform;
  bool kept;
};

class ReadableBackdropCase : public ::testing::TestWithParam<BackdropCase> {};

TEST_P(ReadableBackdropCase, KeepsThePlatformsColoursOnlyWhereReadable) {
  const BackdropCase& c = GetParam();
  // Background and text are replaced as a pair: pale text on a white base brings back both
  // defaults, though the base alone would do.
  const Backdrop expected = c.kept ? c.platform : Backdrop{kWhite, kBlack};
  EXPECT_EQ(ReadableBackdrop(c.platform), expected);
}

// The neighbouring greys straddle the grid's limit of 3: a background of 225 gives about 0.803 /
// 0.266 = 3.02, and 224 gives 0.795 / 0.266 = 2.99. On white, text of 118 reaches about 4.54 and
// text of 119 only 4.48.
INSTANTIATE_TEST_SUITE_P(
    Schemes, ReadableBackdropCase,
    ::testing::Values(BackdropCase{"white_and_black", {kWhite, kBlack}, true},
                      BackdropCase{"a_light_yellow_base", {{0xff, 0xff, 0xdc}, kBlack}, true},
                      BackdropCase{"light_grey_where_the_grid_keeps_3_to_1", {{225, 225, 225}, kBlack}, true},
                      BackdropCase{"one_step_darker_the_grid_falls_under", {{224, 224, 224}, kBlack}, false},
                      BackdropCase{"a_grey_base", {{200, 200, 200}, kBlack}, false},
                      BackdropCase{"a_darker_scheme", {{0x3d, 0x3d, 0x3d}, kWhite}, false},
                      BackdropCase{"a_dark_scheme", {{0x23, 0x26, 0x29}, {0xfc, 0xfc, 0xfc}}, false},
                      BackdropCase{"white_base_pale_text", {kWhite, {160, 160, 160}}, false},
                      // 4.5:1 is enough for the text
                      BackdropCase{"white_base_text_at_4_5", {kWhite, {118, 118, 118}}, true},
                      BackdropCase{"white_base_text_just_under_4_5", {kWhite, {119, 119, 119}}, false}),
    test::CaseName());

struct TextCase {
  const char* name;
  Colour text, background;
  Colour expected;
};

class ReadableTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadableTextCase, KeepsTextThatCanBeRead) {
  const TextCase& c = GetParam();
  EXPECT_EQ(ReadableText(c.text, c.background), c.expected);
}

// On the credit grey white reaches only 1.82, while black reaches about 11.5 and the dark grey
// about 7, so those two stay as given. The replacement depends on the ground: black on the light
// grey, white on the dark one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadableTextCase,
    ::testing::Values(TextCase{"white_on_the_credit_grey_turns_black", kWhite, kCreditGrey, kBlack},
                      TextCase{"black_on_the_credit_grey_stays", kBlack, kCreditGrey, kBlack},
                      TextCase{"dark_grey_on_the_credit_grey_stays", {0x32, 0x32, 0x32}, kCreditGrey,
                               {0x32, 0x32, 0x32}},
                      TextCase{"light_grey_on_the_credit_grey_turns_black", {0xdc, 0xdc, 0xdc}, kCreditGrey, kBlack},
                      TextCase{"black_on_a_dark_ground_turns_white", kBlack, {0x22, 0x20, 0x20}, kWhite}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
