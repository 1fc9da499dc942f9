/*
 * Checks the exercise that goes with a scene: a hidden image, a predicted point for the image's
 * tip, and things fixed in place. The tests follow it from text to state and back, then to the
 * distance between prediction and tip, and on to the sentences that tell of it. ParseSceneText
 * yields either a setup or an error, so tests ask which one it holds before reading it. While the
 * image is hidden, the sentences must not give away its nature, and the distance is told once it
 * shows.
 */
#include "scene/exercise.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "scene/description.h"
#include "scene/scene_text.h"
#include "support/case_name.h"
#include "support/scene_builder.h"
#include "support/scene_printers.h"

namespace vevuvi {
namespace {

using test::Geometry;
using test::PrintTo;
using test::SceneOf;

// Lets a table row list the things inline. Rows may name them in an order of their own, since the
// writing tests expect the table's order whatever the order of adding.
FixedSet Fixed(std::initializer_list<Movable> movables) {
  FixedSet fixed;
  for (const Movable m : movables) fixed.Add(m);
  return fixed;
}

// An exercise as a table row writes it.
ExerciseState Ex(bool hidden, std::optional<PredictionMark> mark = std::nullopt, FixedSet fixed = {}) {
  // Fills a default state field by field, so a row can stop after the arguments it needs:
  // Ex(kHidden) has neither a prediction nor fixed things.
  ExerciseState e;
  e.ImageHidden = hidden;
  e.Prediction = mark;
  e.Fixed = fixed;
  return e;
}
// Names for the first argument of Ex, which would be a bare true or false in the rows.
constexpr bool kHidden = true, kShown = false;
// Fills the place of the mark in rows that have to reach the third argument, the fixed things.
constexpr std::nullopt_t kNoMark = std::nullopt;

// ---- Reading an exercise from a text ----

struct GoodExercise {
  const char* name;
  const char* text;
  // Just the exercise part of the setup is compared; other fields in the text, such as objecte-x
  // or trama, have to be accepted but are not checked here.
  ExerciseState expected;
};

class ReadsTheExercise : public ::testing::TestWithParam<GoodExercise> {};

// The assertion has to stop the test before std::get<SceneSetup>, which throws when the variant
// holds an error. Reading the error in the message is fine, because gtest evaluates the streamed
// part only on failure, and then the error is what the variant holds.
TEST_P(ReadsTheExercise, OfTheNamedText) {
  const GoodExercise& c = GetParam();
  const SceneTextResult result = ParseSceneText(c.text);
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(result)) << MessageOf(std::get<SceneTextError>(result));
  EXPECT_EQ(std::get<SceneSetup>(result).SceneExercise, c.expected) << ::testing::PrintToString(std::get<SceneSetup>(result).SceneExercise);
}

// The limits of the area are included, so 0 and 32767 are both accepted. Numbers may use a decimal
// comma: "10,5" is read as 10.5. In the list of fixed things the comma separates names instead;
// "%20eix%20" is unescaped to " eix " and its spaces are dropped. From a whole link, the fields
// after the # are read.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsTheExercise,
    ::testing::Values(
        GoodExercise{"no_exercise_fields_is_no_exercise", "objecte-x=150&trama", {}},
        GoodExercise{"image_hidden", "sense-imatge", Ex(kHidden)},
        GoodExercise{"hidden_with_a_prediction", "sense-imatge&prediccio-x=500&prediccio-y=225",
                     Ex(kHidden, PredictionMark{500, 225})},
        GoodExercise{"prediction_after_reveal_in_any_order_with_a_comma", "prediccio-y=10,5&prediccio-x=0",
                     Ex(kShown, PredictionMark{0, 10.5})},
        GoodExercise{"prediction_at_the_far_corner_of_the_area", "prediccio-x=32767&prediccio-y=32767",
                     Ex(kShown, PredictionMark{32767, 32767})},
        GoodExercise{"lens_and_focus_fixed", "fixa=lent,focus", Ex(kShown, kNoMark, Fixed({Movable::Lens, Movable::Focus}))},
        GoodExercise{"fixed_names_with_spaces_escaped", "fixa=%20eix%20,alcada",
                     Ex(kShown, kNoMark, Fixed({Movable::Axis, Movable::ObjectHeight}))},
        GoodExercise{"a_thing_named_twice_is_fixed_once", "fixa=lent,lent", Ex(kShown, kNoMark, Fixed({Movable::Lens}))},
        GoodExercise{"everything_fixed", "fixa=objecte,alcada,lent,focus,eix",
                     Ex(kShown, kNoMark,
                        Fixed({Movable::Object, Movable::ObjectHeight, Movable::Lens, Movable::Focus, Movable::Axis}))},
        GoodExercise{"a_teachers_link", "https://escola.example/vevuvi.html#sense-imatge&fixa=lent&objecte-x=150",
                     Ex(kHidden, kNoMark, Fixed({Movable::Lens}))}),
    test::CaseName());

struct BadExercise {
  const char* name;
  const char* text;
  const char* message;
};

class RefusesTheExercise : public ::testing::TestWithParam<BadExercise> {};

// The mirror of the reading test: here an accepted text is the failure, and the message prints the
// exercise that was read from it.
TEST_P(RefusesTheExercise, NamingTheField) {
  const BadExercise& c = GetParam();
  const SceneTextResult result = ParseSceneText(c.text);
  ASSERT_TRUE(std::holds_alternative<SceneTextError>(result))
      << "accepted: " << ::testing::PrintToString(std::get<SceneSetup>(result).SceneExercise);
  EXPECT_EQ(MessageOf(std::get<SceneTextError>(result)), c.message);
}

// Messages open with the field at fault, and a half point lacks its other coordinate, so
// "prediccio-x=10" alone names prediccio-x and asks for prediccio-y. "fixa=" and "fixa" differ:
// the first has a value, an empty list that counts as one empty name, while the second has no
// value at all. 32767,5 lies half a pixel past the limit and is refused, not pulled back to the
// edge.
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusesTheExercise,
    ::testing::Values(
        BadExercise{"x_without_y", "sense-imatge&prediccio-x=10",
                    "prediccio-x: la predicció és un punt: cal també prediccio-y"},
        BadExercise{"y_without_x", "prediccio-y=10", "prediccio-y: la predicció és un punt: cal també prediccio-x"},
        BadExercise{"left_of_the_area", "prediccio-x=-1&prediccio-y=10",
                    "prediccio-x: la predicció (x = -1) ha de quedar dins de l'escena, de 0 a 32767"},
        BadExercise{"below_the_area", "prediccio-x=1&prediccio-y=32767,5",
                    "prediccio-y: la predicció (y = 32767,5) ha de quedar dins de l'escena, de 0 a 32767"},
        BadExercise{"mark_not_a_number", "prediccio-x=mig&prediccio-y=1", "prediccio-x: «mig» no és un nombre finit"},
        BadExercise{"unknown_fixed_name", "fixa=lents",
                    "fixa: «lents» no és cap element (objecte, alcada, lent, focus, eix)"},
        BadExercise{"empty_name_in_the_list", "fixa=lent,,focus",
                    "fixa: «» no és cap element (objecte, alcada, lent, focus, eix)"},
        BadExercise{"empty_list", "fixa=", "fixa: «» no és cap element (objecte, alcada, lent, focus, eix)"},
        BadExercise{"fixed_names_are_lower_case", "fixa=Lent",
                    "fixa: «Lent» no és cap element (objecte, alcada, lent, focus, eix)"},
        BadExercise{"fixa_given_twice", "fixa=lent&fixa=focus", "fixa: surt dues vegades"},
        BadExercise{"fixa_without_a_list", "fixa", "fixa: falta el valor"},
        BadExercise{"hidden_image_is_a_switch", "sense-imatge=1", "sense-imatge: aquest camp no porta cap valor"},
        // The mark is checked before the geometry: the first thing wrong is told.
        BadExercise{"bad_mark_and_bad_geometry", "focal=0&prediccio-x=5",
                    "prediccio-x: la predicció és un punt: cal també prediccio-y"}),
    test::CaseName());

// ---- Writing it back ----

struct WrittenExercise {
  const char* name;
  ExerciseState exercise;
  const char* text;
};

class WritesTheExercise : public ::testing::TestWithParam<WrittenExercise> {};

// Writing and reading are tied together: the text has to match the row, and parsing it has to give
// the same exercise, so a change to one side that the other does not follow fails here. Default
// geometry and switches add no fields, which leaves the exercise's fields alone in the text.
TEST_P(WritesTheExercise, InTableOrderAndReadsBackTheSame) {
  const WrittenExercise& c = GetParam();
  const std::string text = FormatSceneText(SceneGeometry{}, Switches{}, c.exercise);
  EXPECT_EQ(text, c.text);
  const SceneTextResult back = ParseSceneText(text);
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(back)) << MessageOf(std::get<SceneTextError>(back));
  EXPECT_EQ(std::get<SceneSetup>(back).SceneExercise, c.exercise) << ::testing::PrintToString(std::get<SceneSetup>(back).SceneExercise);
}

// Coordinates are written with a decimal point, 500.25, unlike the comma of the sentences and
// messages. The fixed things come out in the table's order: axis, lens and object are added in
// that order but written as "objecte,lent,eix".
INSTANTIATE_TEST_SUITE_P(
    Exercises, WritesTheExercise,
    ::testing::Values(
        WrittenExercise{"no_exercise_writes_nothing", {}, ""},
        WrittenExercise{"hidden", Ex(kHidden), "sense-imatge"},
        WrittenExercise{"hidden_with_a_fractional_mark", Ex(kHidden, PredictionMark{500.25, 0.1}),
                        "sense-imatge&prediccio-x=500.25&prediccio-y=0.1"},
        WrittenExercise{"fixed_in_table_order_whatever_the_order_given",
                        Ex(kShown, kNoMark, Fixed({Movable::Axis, Movable::Lens, Movable::Object})), "fixa=objecte,lent,eix"},
        WrittenExercise{"whole_exercise",
                        Ex(kHidden, PredictionMark{0, 32767}, Fixed({Movable::Focus, Movable::Lens})),
                        "sense-imatge&prediccio-x=0&prediccio-y=32767&fixa=lent,focus"}),
    test::CaseName());

// Options over a text: a later value wins, but two lists of fixed things
// are refused, so that neither is dropped.
TEST(SceneFields, RefuseASecondListOfFixedThings) {
  // Collects fields from several sources before Finish turns them into a setup. ReadSceneText and
  // Set return an error or nothing, so a false result means that the field was taken.
  SceneFields fields;
  ASSERT_FALSE(ReadSceneText("fixa=lent&prediccio-x=1&prediccio-y=2", fields));
  ASSERT_FALSE(fields.Set(SceneField::PredictionX, "30")) << "a later x wins";
  // A refused Set leaves the fields as they were: Finish below still succeeds, with the lens from
  // the first list and without the focus. The mark joins the later x, 30, with the y from the
  // text, 2.
  const auto error = fields.Set(SceneField::Fixed, "focus");
  ASSERT_TRUE(error);
  EXPECT_EQ(MessageOf(*error), "fixa: surt dues vegades");
  const SceneTextResult result = fields.Finish();
  ASSERT_TRUE(std::holds_alternative<SceneSetup>(result));
  EXPECT_EQ(std::get<SceneSetup>(result).SceneExercise,
            Ex(kShown, PredictionMark{30, 2}, Fixed({Movable::Lens})));
}

// Fields still at their default are left out, so of the geometry just objecte-x appears, and of
// the switches just trama.
TEST(FormatSceneText, PutsTheExerciseAfterTheSceneFields) {
  EXPECT_EQ(FormatSceneText(SceneGeometry{.ObjectX = 150}, Switches{.ShowGrid = true},
                            Ex(kHidden, kNoMark, Fixed({Movable::Lens}))),
            "objecte-x=150&trama&sense-imatge&fixa=lent");
}

// ---- The check: the mark's distance to the image's tip ----

struct CheckCase {
  const char* name;
  LensType lens;
  Geometry geometry;
  // Without a value no mark has been placed, which has a sentence of its own and is not treated as
  // a distance.
  std::optional<PredictionMark> mark;
  std::string expected;
};

class ChecksThePrediction : public ::testing::TestWithParam<CheckCase> {};

// The distance runs to the tip as drawn, on a whole pixel row, and is rounded at the end. For the
// diverging lens and the mark (240, 150) the differences are 6.67 and 158 − 150 = 8, so the
// distance is 10.41 and is told as 10; the unrounded row 158.33 would give 10.67 and so 11. The
// mark (500, 237.4) is 12.4 away and is told as 12.
TEST_P(ChecksThePrediction, InWholePixelsOrSaysWhyNot) {
  const CheckCase& c = GetParam();
  SceneState scene = SceneOf(c.geometry);
  // The row's geometry says nothing of the exercise, so the mark is added to the finished scene.
  scene.Exercise.Prediction = c.mark;
  EXPECT_EQ(PredictionCheckText(scene, c.lens), c.expected);
}

constexpr auto kConv = LensType::Convergent;
constexpr auto kDiv = LensType::Divergent;

// The start-up scene's image: foot at x 500, inverted, tip at y 225. The
// diverging lens with the same object: v = -200/3, tip 50/3 above the axis,
// drawn on row 158; its foot at x 300 - 200/3 = 233.33.
INSTANTIATE_TEST_SUITE_P(
    Scenes, ChecksThePrediction,
    ::testing::Values(
        CheckCase{"right_on_the_tip", kConv, {}, PredictionMark{500, 225}, "La predicció és a 0 píxels de la punta de la imatge"},
        CheckCase{"twelve_pixels_right", kConv, {}, PredictionMark{512, 225},
                  "La predicció és a 12 píxels de la punta de la imatge"},
        CheckCase{"one_pixel_takes_the_singular", kConv, {}, PredictionMark{500, 224},
                  "La predicció és a 1 píxel de la punta de la imatge"},
        CheckCase{"a_three_four_five_triangle", kConv, {}, PredictionMark{503, 229},
                  "La predicció és a 5 píxels de la punta de la imatge"},
        CheckCase{"at_the_foot_not_the_tip", kConv, {}, PredictionMark{500, 175},
                  "La predicció és a 50 píxels de la punta de la imatge"},
        CheckCase{"rounded_to_whole_pixels", kConv, {}, PredictionMark{500, 237.4},
                  "La predicció és a 12 píxels de la punta de la imatge"},
        CheckCase{"virtual_image_of_a_diverging_lens", kDiv, {}, PredictionMark{240, 150},
                  "La predicció és a 10 píxels de la punta de la imatge"},
        CheckCase{"object_at_the_focus_has_no_image", kConv, {.ObjectX = 200}, PredictionMark{500, 225},
                  "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels"},
        CheckCase{"no_mark_placed", kConv, {}, std::nullopt, "No hi ha cap predicció marcada"}),
    test::CaseName());

// The mark is 6 right of the tip (500, 225) and 8 below it, so the distance is 10. Moving the
// object to x 200 puts it at the focus; with the same mark in place, the result then gives the
// reason for the missing image.
TEST(CheckPrediction, GivesTheDistanceAsANumberForAHost) {
  SceneState scene;
  scene.Exercise.Prediction = PredictionMark{506, 233};
  const PredictionCheck check = CheckPrediction(scene, kConv);
  ASSERT_TRUE(check.Distance);
  EXPECT_DOUBLE_EQ(*check.Distance, 10);
  scene.ObjectX = 200;
  EXPECT_EQ(CheckPrediction(scene, kConv).Reason, NoImage::ObjectAtFocus);
}

struct AreaCase {
  const char* name;
  double x, y;
  PredictionMark kept;
};

class KeepsTheMarkInTheArea : public ::testing::TestWithParam<AreaCase> {};

// The coordinates are limited separately, so a point left of the window keeps its y: (−40, 100)
// becomes (0, 100). The limits, 0 and 32767, are those the text reader accepts, where a point
// outside is refused instead of moved.
TEST_P(KeepsTheMarkInTheArea, AtTheNearestEdge) {
  const AreaCase& c = GetParam();
  EXPECT_EQ(MarkWithinArea(c.x, c.y), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Points, KeepsTheMarkInTheArea,
                         ::testing::Values(AreaCase{"inside_kept_as_it_is", 12.5, 300, {12.5, 300}},
                                           AreaCase{"left_of_the_window", -40, 100, {0, 100}},
                                           AreaCase{"above_the_window", 100, -0.5, {100, 0}},
                                           AreaCase{"beyond_the_16_bit_range", 1e6, 40000, {32767, 32767}}),
                         test::CaseName());

// ---- What the screen reader hears ----

TEST(SceneSummary, TellsNothingOfAHiddenImageAndTheCheckOnceShown) {
  // One scene passes through the stages of an exercise in order: hidden, hidden with a mark,
  // shown. Each stage builds on the one before, so the mark set while the image is hidden is the
  // one checked after it shows.
  SceneState scene;
  const Switches switches;  // rays on
  scene.Exercise.ImageHidden = true;
  const std::string hidden = SceneSummary(scene, switches);
  EXPECT_NE(hidden.find("La imatge és amagada. Marca on creus que serà la punta de la imatge."), std::string::npos)
      << hidden;
  // The nature of the image must not slip out while it is hidden, since it would help to give the
  // answer away.
  EXPECT_EQ(hidden.find("Imatge real"), std::string::npos) << hidden;
  // The switch is on, yet the summary has to say that the rays are not seen: they cross at the
  // image's tip and would reveal it.
  EXPECT_NE(hidden.find("No es veuen els feixos de llum."), std::string::npos) << "the rays go with the image";

  // The mark's own place may be told while the image is hidden, as it says nothing about where the
  // tip is.
  scene.Exercise.Prediction = PredictionMark{512, 225};
  EXPECT_NE(SceneSummary(scene, switches).find("Predicció a x 512, y 225."), std::string::npos);

  // With the image back, the check follows directly after the image sentence: the mark at x 512 is
  // 12 pixels right of the tip at x 500, on the same row. The rays' sentence again follows the
  // switch.
  scene.Exercise.ImageHidden = false;
  const std::string shown = SceneSummary(scene, switches);
  EXPECT_NE(shown.find("Imatge real, invertida i de la mateixa mida, a 200 píxels a la dreta de la lent. La predicció "
                       "és a 12 píxels de la punta de la imatge."),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Es veuen els feixos de llum."), std::string::npos);
}

// The image sentence and the prediction check have the same reason to give when there is no image,
// so the summary could say it twice.
TEST(SceneSummary, WithoutAnImageSaysWhyOnce) {
  SceneState scene;
  scene.ObjectX = 200;
  scene.Exercise.Prediction = PredictionMark{500, 225};
  const std::string text = SceneSummary(scene, Switches{});
  const std::string why = "No hi ha imatge: l'objecte és al focus";
  // Has to stop the test when the reason is missing: npos + 1 wraps to 0, and the search below
  // would then find nothing and pass.
  ASSERT_NE(text.find(why), std::string::npos) << text;
  EXPECT_EQ(text.find(why, text.find(why) + 1), std::string::npos) << text;
}

// Each change of the exercise told once, as it happens; the image's nature
// and the check only once it shows.
struct NewsCase {
  const char* name;
  // The state before the change goes to ExerciseNews as an argument of its own, while the state
  // after it is carried by the scene.
  ExerciseState before;
  ExerciseState now;
  Geometry geometry;
  // No value means that there is nothing to say, which is different from an empty sentence.
  std::optional<std::string> expected;
};

class TellsTheExerciseChange : public ::testing::TestWithParam<NewsCase> {};

// The geometry is the same before and after, so the news can come from the exercise alone.
TEST_P(TellsTheExerciseChange, OnceAndOnlyWhatMayBeKnown) {
  const NewsCase& c = GetParam();
  SceneState scene = SceneOf(c.geometry);
  scene.Exercise = c.now;
  EXPECT_EQ(ExerciseNews(c.before, scene, kConv), c.expected);
}

// Hiding the image is told without the mark that was kept. Showing it gives the nature and then
// the check, but when there is no image the shared reason is said once. A moved mark is told by
// its new place, with a decimal comma: 450.5 reads "450,5". A change in the fixed things alone
// gives no news, nor does an unchanged exercise.
INSTANTIATE_TEST_SUITE_P(
    Changes, TellsTheExerciseChange,
    ::testing::Values(
        NewsCase{"hidden", Ex(kShown), Ex(kHidden), {}, "La imatge és amagada."},
        NewsCase{"hidden_with_a_mark_kept_says_only_that", Ex(kShown, PredictionMark{1, 2}),
                 Ex(kHidden, PredictionMark{1, 2}), {}, "La imatge és amagada."},
        NewsCase{"shown_with_the_check", Ex(kHidden, PredictionMark{512, 225}), Ex(kShown, PredictionMark{512, 225}),
                 {}, "Imatge real, invertida i de la mateixa mida. La predicció és a 12 píxels de la punta de la imatge."},
        NewsCase{"shown_with_no_mark_is_the_nature_alone", Ex(kHidden), Ex(kShown), {},
                 "Imatge real, invertida i de la mateixa mida."},
        NewsCase{"shown_with_no_image_says_why_once", Ex(kHidden, PredictionMark{500, 225}),
                 Ex(kShown, PredictionMark{500, 225}), {.ObjectX = 200},
                 "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels."},
        NewsCase{"a_mark_placed", Ex(kHidden), Ex(kHidden, PredictionMark{450, 250}), {}, "Predicció a x 450, y 250"},
        NewsCase{"a_mark_moved_to_a_fraction", Ex(kHidden, PredictionMark{450, 250}),
                 Ex(kHidden, PredictionMark{450.5, 251}), {}, "Predicció a x 450,5, y 251"},
        NewsCase{"nothing_changed", Ex(kHidden, PredictionMark{450, 250}), Ex(kHidden, PredictionMark{450, 250}), {},
                 std::nullopt},
        NewsCase{"only_the_fixed_things_changed", Ex(kHidden), Ex(kHidden, kNoMark, Fixed({Movable::Lens})), {},
                 std::nullopt}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
