/*
 * Checks the Catalan sentences that describe a scene: the full summary, the shorter sentence on
 * the image's nature, numbers with their pixel unit, and the name, value, range and wording of the
 * things that move. Table rows give only what differs from the start-up scene, and SceneOf turns
 * that geometry into the scene handed to the functions. Texts are compared character by character,
 * so a changed accent, comma or space in the output has to be matched here. A pixel-by-pixel walk
 * of the object completes the tables by showing where the nature sentence changes.
 */
#include "scene/description.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/case_name.h"
#include "support/scene_builder.h"

namespace vevuvi {
namespace {

using test::PrintTo;

using test::Geometry;
using test::SceneOf;

constexpr auto kConv = LensType::Convergent;
constexpr auto kDiv = LensType::Divergent;
// Starts with a space because it is glued to a row's expected text, and the summary puts a space
// between its sentences. It matches the grid off and the rays on, the switches that SummaryTest
// passes.
const std::string kDefaultSwitches = " No es veu la trama. Es veuen els feixos de llum.";

// The scenes of the help text's worked examples and the degenerate ones; the
// distances are the thin-lens equation's, worked out by hand.
struct SummaryCase {
  const char* name;
  LensType lens;
  // Fields a row leaves out keep their start-up values, so {} is the start-up scene: object at x
  // 100 and 50 high, lens at x 300, focal length 100, axis at y 175.
  Geometry geometry;
  std::string expected;  // before the switches' sentences
};

class SummaryTest : public ::testing::TestWithParam<SummaryCase> {};

// The whole summary is compared, not just a part, so an extra or missing sentence fails too. The
// lens comes from the row because it belongs to Switches and not to the scene.
TEST_P(SummaryTest, SaysWhatTheLensDoesInFullSentences) {
  const SummaryCase& c = GetParam();
  EXPECT_EQ(SceneSummary(SceneOf(c.geometry), Switches{c.lens, false, true}), c.expected + kDefaultSwitches);
}

// With u the object's distance and f the focal length, the image lies at u·f/(u−f): u = 150 and f
// = 100 give 15000/50 = 300, twice the size. A diverging lens gives u·f/(u+f) on the object's
// side: 20000/300 = 66.7. At ObjectX 199.99999, u still prints as 100, but the image is about 10^9
// pixels away and far too tall, which is a different answer from the exact focus. "Invertida" is
// relative to the object, so an inverted object's real image has that word although it stands
// upright.
INSTANTIATE_TEST_SUITE_P(
    Scenes, SummaryTest,
    ::testing::Values(
        SummaryCase{"start_up_real_inverted_same_size", kConv, {},
                    "Lent convergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, de 50 píxels "
                    "d'alçada. Imatge real, invertida i de la mateixa mida, a 200 píxels a la dreta de la lent."},
        SummaryCase{"object_between_f_and_2f_larger", kConv, {.ObjectX = 150},
                    "Lent convergent, distància focal 100 píxels. Objecte a 150 píxels de la lent, de 50 píxels "
                    "d'alçada. Imatge real, invertida i més gran, a 300 píxels a la dreta de la lent."},
        SummaryCase{"object_beyond_2f_smaller", kConv, {.ObjectX = 0},
                    "Lent convergent, distància focal 100 píxels. Objecte a 300 píxels de la lent, de 50 píxels "
                    "d'alçada. Imatge real, invertida i més petita, a 150 píxels a la dreta de la lent."},
        SummaryCase{"magnifier_virtual_upright_larger", kConv, {.ObjectX = 250},
                    "Lent convergent, distància focal 100 píxels. Objecte a 50 píxels de la lent, de 50 píxels "
                    "d'alçada. Imatge virtual, dreta i més gran, a 100 píxels a l'esquerra de la lent."},
        SummaryCase{"object_at_the_focus_no_image", kConv, {.ObjectX = 200},
                    "Lent convergent, distància focal 100 píxels. Objecte a 100 píxels de la lent, de 50 píxels "
                    "d'alçada. No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels."},
        SummaryCase{"just_outside_the_focus_image_too_tall", kConv, {.ObjectX = 199.99999},
                    "Lent convergent, distància focal 100 píxels. Objecte a 100 píxels de la lent, de 50 píxels "
                    "d'alçada. No hi ha imatge a la vista: seria massa alta per dibuixar-la."},
        SummaryCase{"inverted_object_gives_an_upright_real_image", kConv, {.ObjectHeight = -30},
                    "Lent convergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, invertit, de 30 "
                    "píxels d'alçada. Imatge real, invertida i de la mateixa mida, a 200 píxels a la dreta de la "
                    "lent."},
        SummaryCase{"diverging_start_up_a_third", kDiv, {},
                    "Lent divergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, de 50 píxels "
                    "d'alçada. Imatge virtual, dreta i més petita, a 66,7 píxels a l'esquerra de la lent."},
        SummaryCase{"diverging_object_at_the_focus_half_way", kDiv, {.ObjectX = 200},
                    "Lent divergent, distància focal 100 píxels. Objecte a 100 píxels de la lent, de 50 píxels "
                    "d'alçada. Imatge virtual, dreta i més petita, a 50 píxels a l'esquerra de la lent."},
        SummaryCase{"diverging_zero_height_no_image", kDiv, {.ObjectHeight = 0},
                    "Lent divergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, d'alçada nul·la. "
                    "No hi ha imatge: l'objecte no té alçada i els dos raigs coincideixen."},
        SummaryCase{"point_object_a_point_image", kConv, {.ObjectHeight = 0},
                    "Lent convergent, distància focal 100 píxels. Objecte a 200 píxels de la lent, d'alçada nul·la. "
                    "Imatge real i sense alçada, a 200 píxels a la dreta de la lent."},
        SummaryCase{"object_a_doubles_range_away_out_of_sight", kConv, {.ObjectX = -1.7e308},
                    "Lent convergent, distància focal 100 píxels. Objecte a 1,700e+308 píxels de la lent, de 50 "
                    "píxels d'alçada. No hi ha imatge a la vista: cauria massa lluny per dibuixar-la."},
        SummaryCase{"one_pixel_is_singular", kConv, {.LensX = 102, .ObjectX = 101, .FocalLength = 1},
                    "Lent convergent, distància focal 1 píxel. Objecte a 1 píxel de la lent, de 50 píxels d'alçada. "
                    "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels."}),
    test::CaseName());

struct SwitchCase {
  const char* name;
  bool grid, rays;
  // Begins with the last word of the image sentence, "lent.", so a match also shows that nothing
  // stands between the image's place and the switches' sentences.
  std::string ending;
};

class SummarySwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SummarySwitchTest, EndsWithTheGridAndTheRays) {
  const SwitchCase& c = GetParam();
  const std::string summary = SceneSummary(SceneState{}, Switches{kConv, c.grid, c.rays});
  // Has to come before the subtraction below: the sizes are unsigned, so a summary shorter than
  // the ending would wrap to a huge start position and make substr throw instead of failing with a
  // message.
  ASSERT_GE(summary.size(), c.ending.size());
  EXPECT_EQ(summary.substr(summary.size() - c.ending.size()), c.ending) << summary;
  // The first and the last occurrence are the same position when the word occurs once. The
  // comparison of the ending alone would miss a second mention earlier in the summary.
  EXPECT_EQ(summary.find("trama"), summary.rfind("trama")) << "the grid is said once: " << summary;
}

// The rows cover the four combinations of the two switches, so neither sentence can depend on the
// other switch unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Menus, SummarySwitchTest,
    ::testing::Values(SwitchCase{"start_up", false, true, "lent. No es veu la trama. Es veuen els feixos de llum."},
                      SwitchCase{"grid_on", true, true, "lent. Es veu la trama. Es veuen els feixos de llum."},
                      SwitchCase{"rays_off", false, false, "lent. No es veu la trama. No es veuen els feixos de llum."},
                      SwitchCase{"both_flipped", true, false, "lent. Es veu la trama. No es veuen els feixos de llum."}),
    test::CaseName());

// What a student hears when a move changes the image: the summary's image
// sentence without the image's place, the same on both sides of every change.
struct NatureCase {
  const char* name;
  LensType lens;
  Geometry geometry;
  std::string expected;
};

class NatureTest : public ::testing::TestWithParam<NatureCase> {};

TEST_P(NatureTest, IsTheSummarysImageWithoutItsPlace) {
  const NatureCase& c = GetParam();
  // One scene feeds both functions, so the nature sentence and the summary are compared for the
  // same geometry and lens.
  const SceneState scene = SceneOf(c.geometry);
  const std::string nature = ImageNatureSentence(scene, c.lens);
  EXPECT_EQ(nature, c.expected);
  const std::string summary = SceneSummary(scene, Switches{c.lens, false, true});
  // In the summary the image's place follows after a comma, as in "mida, a 200 píxels", so the
  // full stop of the nature sentence would not be found there. Sentences without a place, such as
  // those for no image, match by the same stem.
  const std::string stem = nature.substr(0, nature.size() - 1);  // without its full stop
  EXPECT_NE(summary.find(stem), std::string::npos) << summary;
}

// One pixel is enough to change the wording. At ObjectX 101, u = 199 and the image lies at
// 19900/99 = 201.01, a little larger than the object. At 201, u = 99 and u − f = −1, so the image
// is virtual and 100 times as tall: 5000 pixels, which still counts as drawable. At 300 the object
// stands in the lens and u is 0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, NatureTest,
    ::testing::Values(
        NatureCase{"start_up_same_size", kConv, {}, "Imatge real, invertida i de la mateixa mida."},
        NatureCase{"one_pixel_nearer_larger", kConv, {.ObjectX = 101}, "Imatge real, invertida i més gran."},
        NatureCase{"at_the_focus", kConv, {.ObjectX = 200},
                   "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels."},
        NatureCase{"inside_the_focus_virtual", kConv, {.ObjectX = 201}, "Imatge virtual, dreta i més gran."},
        NatureCase{"too_tall_to_draw", kConv, {.ObjectX = 199.99999},
                   "No hi ha imatge a la vista: seria massa alta per dibuixar-la."},
        NatureCase{"diverging_virtual_smaller", kDiv, {}, "Imatge virtual, dreta i més petita."},
        NatureCase{"object_at_the_lens", kConv, {.ObjectX = 300}, "No hi ha imatge: l'objecte és a la lent."}),
    test::CaseName());

// The nature changes where the optics say and nowhere else: walking the
// object from far left to the lens, pixel by pixel, it is same size once
// (at 2f), then larger, then no image at f, then virtual.
TEST(NatureSweep, ChangesOnlyAtTwiceTheFocalLengthAndAtTheFocus) {
  // Holds the x at which a sentence first appears together with that sentence, so a nature that
  // came back later would add an entry and fail the comparison.
  std::vector<std::pair<double, std::string>> changes;
  // Being empty, it differs from the first sentence, which is why the list opens with an entry for
  // x = 0 that is a starting point and not a change.
  std::string last;
  // Whole numbers are exact in a double, so the walk meets x = 100 (u = 200) and x = 200 (u = 100)
  // exactly; a step such as 0.1 would gather rounding errors and could miss both. The walk ends
  // before the lens at 300.
  for (double x = 0; x < 300; x += 1) {
    const std::string nature = ImageNatureSentence(SceneOf({.ObjectX = x}), kConv);
    if (nature != last) changes.emplace_back(x, nature);
    last = nature;
  }
  const std::vector<std::pair<double, std::string>> expected{
      {0, "Imatge real, invertida i més petita."},
      {100, "Imatge real, invertida i de la mateixa mida."},
      {101, "Imatge real, invertida i més gran."},
      {200, "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels."},
      {201, "Imatge virtual, dreta i més gran."}};
  EXPECT_EQ(changes, expected);
}

struct NumberCase {
  const char* name;
  double value;
  const char* decimal;
  const char* pixels;
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

// Both functions get the same value, so the number inside the pixel text has to agree with the
// number written alone.
TEST_P(NumberTest, WritesOneDecimalWithAComma) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(CatalanDecimal(c.value), c.decimal);
  EXPECT_EQ(Pixels(c.value), c.pixels);
}

// The singular follows the rounded number, not the value: 1.02 is written "1" and so takes
// "píxel", while 1.5 keeps its decimal and takes the plural. Rounding −0.01 to one decimal would
// leave a minus zero, which has to come out as "0". A whole result drops its decimal: 200, not
// 200,0.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NumberTest,
    ::testing::Values(NumberCase{"whole", 200, "200", "200 píxels"},
                      NumberCase{"a_third_of_200", 200.0 / 3, "66,7", "66,7 píxels"},
                      NumberCase{"one_is_singular", 1, "1", "1 píxel"},
                      NumberCase{"nearly_one_rounds_to_singular", 1.02, "1", "1 píxel"},
                      NumberCase{"one_and_a_half_is_plural", 1.5, "1,5", "1,5 píxels"},
                      NumberCase{"tiny_negative_is_no_minus_zero", -0.01, "0", "0 píxels"},
                      NumberCase{"negative", -12.34, "-12,3", "-12,3 píxels"},
                      NumberCase{"far_away_without_exponent", 1e7, "10000000", "10000000 píxels"}),
    test::CaseName());

// What each movable thing is called, what number it has and what that means.
struct MovableCase {
  const char* name;
  Movable movable;
  Geometry geometry;
  const char* title;
  // The raw number of the thing in the scene: an x for the object and the lens, a y for the axis,
  // a height with its sign, or the focal length. The words may give another quantity, as the
  // object's value 100 reads "a 200 píxels de la lent".
  double value;
  ValueRange range;  // in the start-up client area, 563 x 316
  const char* words;
};

class MovableTest : public ::testing::TestWithParam<MovableCase> {};

// The two range checks with EXPECT_LE hold the rule that the value lies inside its own range, even
// for a thing that has been moved outside the window.
TEST_P(MovableTest, NamesValuesAndRanges) {
  const MovableCase& c = GetParam();
  const SceneState scene = SceneOf(c.geometry);
  EXPECT_EQ(MovableName(c.movable), c.title);
  EXPECT_EQ(MovableValue(scene, c.movable), c.value);
  const ValueRange range = MovableRange(scene, c.movable, 563, 316);
  EXPECT_EQ(range.Minimum, c.range.Minimum);
  EXPECT_EQ(range.Maximum, c.range.Maximum);
  EXPECT_LE(range.Minimum, c.value);
  EXPECT_LE(c.value, range.Maximum);
  EXPECT_EQ(MovableValueText(scene, c.movable), c.words);
}

// The start-up limits follow from the scene and the 563 x 316 area. The object stops one pixel
// short of the lens (299) and the lens one pixel past the object (101). The height runs from 175 −
// 316 = −141 at the bottom edge to 175 at the top, and the focal length to 563 − 300 = 263. A
// value beyond a limit replaces it, as −40 does for the object's minimum and 900 for the lens's
// maximum, while the opposite limit stays.
INSTANTIATE_TEST_SUITE_P(
    Things, MovableTest,
    ::testing::Values(
        MovableCase{"object_at_start", Movable::Object, {}, "Objecte", 100, {0, 299}, "a 200 píxels de la lent"},
        MovableCase{"object_dragged_off_the_left_edge", Movable::Object, {.ObjectX = -40}, "Objecte", -40,
                    {-40, 299}, "a 340 píxels de la lent"},
        MovableCase{"height_at_start", Movable::ObjectHeight, {}, "Alçada de l'objecte", 50, {-141, 175},
                    "de 50 píxels d'alçada"},
        MovableCase{"height_inverted", Movable::ObjectHeight, {.ObjectHeight = -20}, "Alçada de l'objecte", -20,
                    {-141, 175}, "invertit, de 20 píxels d'alçada"},
        MovableCase{"height_zero", Movable::ObjectHeight, {.ObjectHeight = 0}, "Alçada de l'objecte", 0,
                    {-141, 175}, "d'alçada nul·la"},
        MovableCase{"height_above_the_window", Movable::ObjectHeight, {.ObjectHeight = 400}, "Alçada de l'objecte",
                    400, {-141, 400}, "de 400 píxels d'alçada"},
        MovableCase{"lens_at_start", Movable::Lens, {}, "Lent", 300, {101, 563}, "a 200 píxels de l'objecte"},
        MovableCase{"lens_dragged_off_the_right_edge", Movable::Lens, {.LensX = 900}, "Lent", 900, {101, 900},
                    "a 800 píxels de l'objecte"},
        MovableCase{"focus_at_start", Movable::Focus, {}, "Focus", 100, {0, 263}, "distància focal 100 píxels"},
        MovableCase{"axis_at_start", Movable::Axis, {}, "Eix òptic", 175, {0, 316}, "a 175 píxels de la vora de dalt"},
        MovableCase{"axis_above_the_window", Movable::Axis, {.AxisY = -25}, "Eix òptic", -25, {-25, 316},
                    "25 píxels per sobre de la vora de dalt"}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
