#include "scene/scene_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>

#include "scene/catalan_text.h"
#include "support/case_name.h"

namespace vevuvi {

namespace {

struct Expected {
  LensType Lens = LensType::Convergent;
  double FocalLength = 100, LensX = 300, ObjectX = 100, ObjectHeight = 50, AxisY = 175;
  bool ShowGrid = false, ShowRays = true;
  bool ShowMeasures = false, Cartesian = false;
};

struct GoodCase {
  const char* name;
  const char* text;
  Expected expected;
};

std::ostream& operator<<(std::ostream& out, const GoodCase& c) { return out << c.name << " «" << c.text << "»"; }

class ReadsTheScene : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReadsTheScene, OfTheNamedText) {
  const GoodCase& c = GetParam();
  const SceneTextResult result = ParseSceneText(c.text);
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(result)) << MessageOf(std::get<SceneTextError>(result));
  const SceneSetup& got = std::get<SceneSetup>(result);
  const Expected& e = c.expected;
  EXPECT_EQ(got.SceneSwitches.Lens, e.Lens);
  EXPECT_EQ(got.Geometry.FocalLength, e.FocalLength);
  EXPECT_EQ(got.Geometry.LensX, e.LensX);
  EXPECT_EQ(got.Geometry.ObjectX, e.ObjectX);
  EXPECT_EQ(got.Geometry.ObjectHeight, e.ObjectHeight);
  EXPECT_EQ(got.Geometry.AxisY, e.AxisY);
  EXPECT_EQ(got.SceneSwitches.ShowGrid, e.ShowGrid);
  EXPECT_EQ(got.SceneSwitches.ShowRays, e.ShowRays);
  EXPECT_EQ(got.SceneSwitches.ShowMeasures, e.ShowMeasures);
  EXPECT_EQ(got.SceneSwitches.Cartesian, e.Cartesian);
}

constexpr auto kDiv = LensType::Divergent;

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsTheScene,
    ::testing::Values(
        GoodCase{"empty_is_the_start_up_scene", "", {}},
        GoodCase{"every_field",
                 "lent=divergent&focal=80&lent-x=320&objecte-x=120&alcada=-40&eix-y=160&trama&sense-raigs&mesures&"
                 "cartesia",
                 {kDiv, 80, 320, 120, -40, 160, true, false, true, true}},
        GoodCase{"measures_alone", "mesures", {.ShowMeasures = true}},
        GoodCase{"cartesian_convention_without_the_measures_shown", "cartesia&objecte-x=150",
                 {.ObjectX = 150, .Cartesian = true}},
        GoodCase{"fields_in_any_order", "sense-raigs&eix-y=160&lent=convergent", {.AxisY = 160, .ShowRays = false}},
        GoodCase{"lens_and_object_moved_together", "lent-x=500&objecte-x=400", {.LensX = 500, .ObjectX = 400}},
        GoodCase{"decimal_comma_and_point", "alcada=-12,5&eix-y=160.25", {.ObjectHeight = -12.5, .AxisY = 160.25}},
        GoodCase{"sign_and_exponent", "alcada=+20&focal=1e2&eix-y=-0", {.ObjectHeight = 20, .AxisY = -0.0}},
        GoodCase{"empty_parts_and_a_trailing_separator", "&trama&&objecte-x=150&", {.ObjectX = 150, .ShowGrid = true}},
        GoodCase{"pasted_with_spaces_and_a_newline", "  objecte-x=150\n", {.ObjectX = 150}},
        GoodCase{"spaces_around_a_number", "objecte-x=%20150%20", {.ObjectX = 150}},
        GoodCase{"percent_escapes_in_names_and_values", "lent%2Dx=310&objecte-x=250%2C5", {.LensX = 310, .ObjectX = 250.5}},
        GoodCase{"page_link_fragment", "file:///home/mestra/vevuvi.html#objecte-x=250&trama",
                 {.ObjectX = 250, .ShowGrid = true}},
        GoodCase{"fragment_alone", "#lent=divergent", {.Lens = kDiv}},
        GoodCase{"web_link_query", "https://escola.example/vevuvi.html?objecte-x=250", {.ObjectX = 250}},
        GoodCase{"fragment_wins_over_query", "https://escola.example/v.html?curs=3#alcada=30", {.ObjectHeight = 30}},
        GoodCase{"link_without_a_scene", "https://escola.example/vevuvi.html", {}},
        GoodCase{"tiny_subnormal_height", "alcada=4.9e-324", {.ObjectHeight = 4.9e-324}},
        GoodCase{"object_just_over_a_pixel_from_the_lens", "objecte-x=298.999", {.ObjectX = 298.999}}),
    test::CaseName());

struct BadCase {
  const char* name;
  const char* text;
  const char* message;  // UTF-8
};

std::ostream& operator<<(std::ostream& out, const BadCase& c) { return out << c.name << " «" << c.text << "»"; }

class RefusesTheText : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesTheText, NamingTheField) {
  const BadCase& c = GetParam();
  const SceneTextResult result = ParseSceneText(c.text);
  ASSERT_TRUE(std::holds_alternative<SceneTextError>(result)) << "accepted: " << FormatSceneText(
      std::get<SceneSetup>(result).Geometry, std::get<SceneSetup>(result).SceneSwitches);
  EXPECT_EQ(MessageOf(std::get<SceneTextError>(result)), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusesTheText,
    ::testing::Values(
        BadCase{"unknown_field", "objecte-x=250&colors=2",
                "«colors»: no és cap camp de l'escena (lent, focal, lent-x, objecte-x, alcada, eix-y, trama, "
                "sense-raigs, mesures, cartesia)"},
        BadCase{"option_dashes_are_not_part_of_the_name", "--trama",
                "«--trama»: no és cap camp de l'escena (lent, focal, lent-x, objecte-x, alcada, eix-y, trama, "
                "sense-raigs, mesures, cartesia)"},
        BadCase{"field_given_twice", "focal=80&trama&focal=90", "focal: surt dues vegades"},
        BadCase{"switch_given_twice", "trama&trama", "trama: surt dues vegades"},
        BadCase{"not_a_number", "focal=cent", "focal: «cent» no és un nombre finit"},
        BadCase{"number_with_trailing_letters", "eix-y=175px", "eix-y: «175px» no és un nombre finit"},
        BadCase{"hexadecimal", "lent-x=0x10", "lent-x: «0x10» no és un nombre finit"},
        BadCase{"infinite", "alcada=inf", "alcada: «inf» no és un nombre finit"},
        BadCase{"not_a_number_nan", "alcada=nan", "alcada: «nan» no és un nombre finit"},
        BadCase{"beyond_a_double", "eix-y=1e999", "eix-y: «1e999» no és un nombre finit"},
        BadCase{"below_the_smallest_double", "alcada=1e-400", "alcada: «1e-400» no és un nombre finit"},
        BadCase{"empty_value", "focal=", "focal: «» no és un nombre finit"},
        BadCase{"value_missing", "focal", "focal: falta el valor"},
        BadCase{"switch_with_a_value", "trama=1", "trama: aquest camp no porta cap valor"},
        BadCase{"measures_with_a_value", "mesures=1", "mesures: aquest camp no porta cap valor"},
        BadCase{"convention_with_a_value", "objecte-x=150&cartesia=si", "cartesia: aquest camp no porta cap valor"},
        BadCase{"measures_given_twice", "mesures&trama&mesures", "mesures: surt dues vegades"},
        BadCase{"convention_given_twice", "cartesia&cartesia", "cartesia: surt dues vegades"},
        BadCase{"unknown_lens", "lent=concava", "lent: «concava» no és convergent ni divergent"},
        BadCase{"lens_type_is_case_sensitive", "lent=Divergent", "lent: «Divergent» no és convergent ni divergent"},
        BadCase{"focal_length_zero", "focal=0", "focal: la distància focal ha de ser positiva"},
        BadCase{"focal_length_negative", "focal=-10", "focal: la distància focal ha de ser positiva"},
        BadCase{"object_at_the_lens", "objecte-x=300",
                "objecte-x: l'objecte (x = 300) ha de quedar més d'un píxel a l'esquerra de la lent (x = 300)"},
        BadCase{"object_exactly_one_pixel_from_the_lens", "objecte-x=299",
                "objecte-x: l'objecte (x = 299) ha de quedar més d'un píxel a l'esquerra de la lent (x = 300)"},
        BadCase{"lens_moved_onto_the_object", "lent-x=100,5",
                "lent-x: l'objecte (x = 100) ha de quedar més d'un píxel a l'esquerra de la lent (x = 100,5)"},
        BadCase{"object_and_lens_a_doubles_range_apart", "lent-x=1.7e308&objecte-x=-1.7e308",
                "objecte-x: l'objecte és massa lluny de la lent"},
        BadCase{"broken_escape", "objecte-x=2%zz", "objecte-x: «%zz» no és cap caràcter codificat (%XX)"},
        BadCase{"escape_cut_short", "alcada=5%4", "alcada: «%4» no és cap caràcter codificat (%XX)"},
        BadCase{"control_characters_shown", "focal=1%0A2%1B", "focal: «1\\n2\\e» no és un nombre finit"},
        BadCase{"direction_mark_in_a_name_shown", "col%E2%80%8Fors=2",
                "«col\\u{200F}ors»: no és cap camp de l'escena (lent, focal, lent-x, objecte-x, alcada, eix-y, trama, "
                "sense-raigs, mesures, cartesia)"},
        BadCase{"control_characters_in_a_name", "tra%0Ama",
                "«tra\\nma»: no és cap camp de l'escena (lent, focal, lent-x, objecte-x, alcada, eix-y, trama, "
                "sense-raigs, mesures, cartesia)"},
        BadCase{"a_bad_field_after_good_ones", "lent=divergent&objecte-x=150&focal=-1",
                "focal: la distància focal ha de ser positiva"}),
    test::CaseName());

TEST(FormatSceneText, WritesOnlyWhatDiffersFromTheStartUpSceneInTableOrder) {
  EXPECT_EQ(FormatSceneText(SceneState{}, Switches{}), "");
  SceneState scene;
  Switches switches;
  scene.ObjectX = 250;
  switches.ShowGrid = true;
  EXPECT_EQ(FormatSceneText(scene, switches), "objecte-x=250&trama");

  scene.AxisY = 160;
  scene.ObjectHeight = -40;
  scene.ObjectX = 120;
  scene.LensX = 320;
  scene.FocalLength = 80;
  switches.ShowRays = false;
  switches.Lens = LensType::Divergent;
  scene.DragLens = scene.HintVisible = true;  // not part of a scene text
  EXPECT_EQ(FormatSceneText(scene, switches),
            "lent=divergent&focal=80&lent-x=320&objecte-x=120&alcada=-40&eix-y=160&trama&sense-raigs");
  switches.Cartesian = true;
  EXPECT_EQ(FormatSceneText(SceneGeometry{}, switches), "lent=divergent&trama&sense-raigs&cartesia");
  switches.ShowMeasures = true;
  EXPECT_EQ(FormatSceneText(SceneGeometry{}, switches), "lent=divergent&trama&sense-raigs&mesures&cartesia");
  EXPECT_EQ(FormatSceneText(SceneGeometry{.ObjectHeight = 0.1}, Switches{}), "alcada=0.1");
  EXPECT_EQ(FormatSceneText(SceneGeometry{.FocalLength = 1e20}, Switches{}), "focal=1e20");
  EXPECT_EQ(FormatSceneText(SceneGeometry{.ObjectHeight = -2.5e-300}, Switches{}), "alcada=-2.5e-300");
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// Writing a scene and reading it back gives the same doubles, bit for bit:
// fractions, the extremes of the range, subnormals and a minus zero.
TEST(SceneTextRoundTrip, GivesTheSameSceneBitForBit) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> pixels(-2000, 2000), distance(1.0000001, 3000), focal(1e-3, 3000);
  std::uniform_int_distribution<std::uint64_t> anyBits;
  const auto anyFinite = [&] {
    for (;;) {
      const double value = std::bit_cast<double>(anyBits(random));
      if (std::isfinite(value)) return value;
    }
  };
  const double specials[] = {-0.0, 0.0, 4.9e-324, -2.2250738585072014e-308, 0.1, 1.0 / 3, 1e20,
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
  int checked = 0;
  for (int i = 0; i < 20000; ++i) {
    SceneState scene;
    Switches switches;
    const int kind = i % 3;  // window-sized fractions, any finite double, the special values
    const auto pick = [&] {
      if (kind == 0) return pixels(random);
      if (kind == 1) return anyFinite();
      return specials[random() % std::size(specials)];
    };
    scene.AxisY = pick();
    scene.ObjectHeight = pick();
    scene.LensX = pick();
    scene.ObjectX = kind == 0 ? scene.LensX - distance(random) : pick();
    scene.FocalLength = kind == 0 ? focal(random) : std::abs(pick());
    switches.Lens = random() % 2 ? LensType::Divergent : LensType::Convergent;
    switches.ShowGrid = random() % 2;
    switches.ShowRays = random() % 2;
    switches.ShowMeasures = random() % 2;
    switches.Cartesian = random() % 2;
    if (!SatisfiesBounds(scene)) continue;

    const std::string text = FormatSceneText(scene, switches);
    const SceneTextResult back = ParseSceneText(text);
    ASSERT_TRUE(std::holds_alternative<SceneSetup>(back)) << text << ": " << MessageOf(std::get<SceneTextError>(back));
    const SceneSetup& read = std::get<SceneSetup>(back);
    ASSERT_EQ(Bits(read.Geometry.AxisY), Bits(scene.AxisY)) << text;
    ASSERT_EQ(Bits(read.Geometry.LensX), Bits(scene.LensX)) << text;
    ASSERT_EQ(Bits(read.Geometry.ObjectX), Bits(scene.ObjectX)) << text;
    ASSERT_EQ(Bits(read.Geometry.ObjectHeight), Bits(scene.ObjectHeight)) << text;
    ASSERT_EQ(Bits(read.Geometry.FocalLength), Bits(scene.FocalLength)) << text;
    ASSERT_EQ(read.SceneSwitches.Lens, switches.Lens) << text;
    ASSERT_EQ(read.SceneSwitches.ShowGrid, switches.ShowGrid) << text;
    ASSERT_EQ(read.SceneSwitches.ShowRays, switches.ShowRays) << text;
    ASSERT_EQ(read.SceneSwitches.ShowMeasures, switches.ShowMeasures) << text;
    ASSERT_EQ(read.SceneSwitches.Cartesian, switches.Cartesian) << text;
    ++checked;
  }
  EXPECT_GT(checked, 10000) << "the sweep should mostly draw scenes within the bounds";
}

// Options given after a text win over it, and the bounds are checked only on
// the whole: a text that moves the object past the lens is fine once the lens
// moves too.
TEST(SceneFields, LaterValuesWinAndBoundsHoldForTheWhole) {
  SceneFields fields;
  ASSERT_FALSE(ReadSceneText("objecte-x=350&focal=80", fields));
  ASSERT_FALSE(fields.Set(SceneField::LensX, "400"));
  ASSERT_FALSE(fields.Set(SceneField::FocalLength, "60"));
  const SceneTextResult result = fields.Finish();
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(result)) << MessageOf(std::get<SceneTextError>(result));
  EXPECT_EQ(std::get<SceneSetup>(result).Geometry.ObjectX, 350);
  EXPECT_EQ(std::get<SceneSetup>(result).Geometry.LensX, 400);
  EXPECT_EQ(std::get<SceneSetup>(result).Geometry.FocalLength, 60);
  EXPECT_TRUE(fields.Given(SceneField::ObjectX));
  EXPECT_FALSE(fields.Given(SceneField::AxisY));

  SceneFields refused;
  const auto error = refused.Set(SceneField::Lens, "plana");
  ASSERT_TRUE(error);
  EXPECT_EQ(MessageOf(*error), "lent: «plana» no és convergent ni divergent");
}

struct QuoteCase {
  const char* name;
  std::string_view text;
  const char* quoted;
};

std::ostream& operator<<(std::ostream& out, const QuoteCase& c) { return out << c.name; }

class QuotesVisibly : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotesVisibly, EveryCharacterThatWouldBreakTheLine) {
  EXPECT_EQ(QuoteVisibly(GetParam().text), GetParam().quoted);
}

using namespace std::string_view_literals;

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotesVisibly,
    ::testing::Values(QuoteCase{"plain", "figura 1.png", "«figura 1.png»"},
                      QuoteCase{"catalan_letters_kept", "alçada·l", "«alçada·l»"},
                      QuoteCase{"newline_and_tab", "1\n2\t3\r", "«1\\n2\\t3\\r»"},
                      QuoteCase{"terminal_escape", "esc\x1b[31mred.png", "«esc\\e[31mred.png»"},
                      QuoteCase{"nul_and_delete", "a\0b\x7f"sv, "«a\\x00b\\x7F»"},
                      QuoteCase{"c1_control", "a\xc2\x85z", "«a\\u{0085}z»"},
                      QuoteCase{"direction_override", "a\xe2\x80\xaegnp.exe", "«a\\u{202E}gnp.exe»"},
                      QuoteCase{"direction_marks", "a\xe2\x80\x8f" "b\xe2\x80\x8e" "c\xd8\x9c" "d",
                                "«a\\u{200F}b\\u{200E}c\\u{061C}d»"},
                      QuoteCase{"direction_isolate", "a\xe2\x81\xa7" "b\xe2\x81\xa9", "«a\\u{2067}b\\u{2069}»"},
                      QuoteCase{"line_separator", "a\xe2\x80\xa8z", "«a\\u{2028}z»"},
                      QuoteCase{"right_to_left_mark", "a\xe2\x80\x8fz", "«a\\u{200F}z»"},
                      QuoteCase{"left_to_right_mark", "a\xe2\x80\x8ez", "«a\\u{200E}z»"},
                      QuoteCase{"arabic_letter_mark", "a\xd8\x9cz", "«a\\u{061C}z»"},
                      QuoteCase{"isolate", "a\xe2\x81\xa7z", "«a\\u{2067}z»"},
                      QuoteCase{"bytes_that_are_not_utf8", "a\xff\xc3z", "«a\\xFF\\xC3z»"},
                      QuoteCase{"overlong_encoding", "\xc0\xaf", "«\\xC0\\xAF»"}),
    test::CaseName());

struct HeadCase {
  const char* name;
  std::string text;
  std::string quoted;
};

std::ostream& operator<<(std::ostream& out, const HeadCase& c) { return out << c.name; }

class QuotesTheHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(QuotesTheHead, OfALongValue) { EXPECT_EQ(QuoteHead(GetParam().text), GetParam().quoted); }

std::string Repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotesTheHead,
    ::testing::Values(
        HeadCase{"short_whole", "cent", "«cent»"},
        HeadCase{"exactly_the_head_whole", Repeated("x", kQuotedHeadCharacters),
                 "«" + Repeated("x", kQuotedHeadCharacters) + "»"},
        HeadCase{"one_more_cut", Repeated("x", kQuotedHeadCharacters + 1),
                 "«" + Repeated("x", kQuotedHeadCharacters) + "…»"},
        HeadCase{"cut_between_characters_not_bytes", Repeated("ç", kQuotedHeadCharacters + 5),
                 "«" + Repeated("ç", kQuotedHeadCharacters) + "…»"},
        HeadCase{"controls_count_as_one_and_show", std::string(kQuotedHeadCharacters + 3, '\n'),
                 "«" + Repeated("\\n", kQuotedHeadCharacters) + "…»"},
        HeadCase{"bytes_that_are_not_utf8_count_as_one", std::string(kQuotedHeadCharacters + 1, '\xff'),
                 "«" + Repeated("\\xFF", kQuotedHeadCharacters) + "…»"}),
    test::CaseName());

TEST(ParseSceneText, RefusesATextLongerThanAnySceneUnread) {
  // Empty parts between '&' are skipped: the longest text still read.
  const std::string longest = "trama" + std::string(kSceneTextMaxBytes - 5, '&');
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(ParseSceneText(longest)));
  EXPECT_TRUE(std::get<SceneSetup>(ParseSceneText(longest)).SceneSwitches.ShowGrid);

  const std::string expected = "text: té més de " + std::to_string(kSceneTextMaxBytes) +
                               " bytes, i cap escena no és tan llarga";
  for (const std::string& text : {longest + "&", "focal=" + std::string(8 << 20, '1'),
                                  std::string(kSceneTextMaxBytes + 1, '\x1b')}) {
    const SceneTextResult result = ParseSceneText(text);
    ASSERT_TRUE(std::holds_alternative<SceneTextError>(result)) << text.size() << " bytes";
    EXPECT_EQ(MessageOf(std::get<SceneTextError>(result)), expected) << text.size() << " bytes";
  }
  EXPECT_FALSE(CheckSceneTextLength(kSceneTextMaxBytes));
  EXPECT_TRUE(CheckSceneTextLength(std::size_t{1} << 40));
}

TEST(ParseSceneText, QuotesOnlyTheHeadOfALongValue) {
  const std::string value(1000, '7');
  const SceneTextResult result = ParseSceneText("alcada=x" + value);
  ASSERT_TRUE(std::holds_alternative<SceneTextError>(result));
  EXPECT_EQ(MessageOf(std::get<SceneTextError>(result)),
            "alcada: «x" + value.substr(0, kQuotedHeadCharacters - 1) + "…» no és un nombre finit");
}

}  // namespace
}  // namespace vevuvi
