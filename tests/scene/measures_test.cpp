/*
 * Checks the numbers and the line of text that MeasureScene and MeasuresLine give for a lens
 * scene, in both sign conventions. Fixed tables come first: scenes with an image, scenes without
 * one, and finished lines. Each row goes from a Geometry through SceneOf to a scene, is measured,
 * and is compared with values worked out by hand. A sweep of random scenes then has no table to
 * lean on, so it tests the equations themselves and holds the measures against ComputeImage, which
 * the drawing uses.
 */
#include "scene/measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "support/case_name.h"
#include "support/scene_builder.h"
#include "support/scene_printers.h"

namespace vevuvi {
namespace {

using test::PrintTo;

using test::Geometry;
using test::SceneOf;

constexpr auto kConv = LensType::Convergent;
constexpr auto kDiv = LensType::Divergent;
constexpr auto kHelp = SignConvention::Help;
constexpr auto kCartesian = SignConvention::Cartesian;

// Agreement of two results of the thin-lens equation, worked two ways.
constexpr double kRelative = 1e-12;

// The allowance is relative to the larger of expected and scale: for an expected 200 it is 2e-10.
// The scale serves where the expected value is zero or tiny and would leave next to no room by
// itself. The 1e-300 keeps the allowance above zero when both are zero, as for the height of a
// point image. A NaN fails, since any comparison with it is false.
bool Near(double got, double expected, double scale) {
  return std::abs(got - expected) <= kRelative * std::max({std::abs(expected), std::abs(scale), 1e-300});
}

// The image of a scene worked out by hand from 1/u + 1/v = ±1/f, in the
// help's signs; the Cartesian ones follow as s = −u, s′ = v, β = A, f′ = ±f.
struct ImageCase {
  const char* name;
  LensType lens;
  // Rows name only what differs from the default geometry. The expected numbers follow from a lens
  // at x 300, an object at x 100 with height 50, and a focal length of 100, so {} means u = 200.
  Geometry geometry;
  // All three carry signs: v is negative for a virtual image, a is negative for an inverted one,
  // and imageHeight is a times the object's height, so an inverted object with a negative a gives
  // a positive height.
  double v, a, imageHeight;
  ImageKind kind;
  ImageOrientation orientation;
  ImageSize size;
};

class MeasuresImage : public ::testing::TestWithParam<ImageCase> {};

// One expected v, a and height serve both conventions, because only the object distance and the
// diverging focal length change sign between them.
TEST_P(MeasuresImage, AgreesWithTheThinLensEquationInBothConventions) {
  const ImageCase& c = GetParam();
  // Positive while the object stands left of the lens; the Cartesian distance is the same number
  // negated.
  const double u = c.geometry.LensX - c.geometry.ObjectX;
  const double f = c.geometry.FocalLength;
  for (const SignConvention convention : {kHelp, kCartesian}) {
    SCOPED_TRACE(convention == kHelp ? "help" : "cartesian");
    const SceneMeasures m = MeasureScene(SceneOf(c.geometry), c.lens, convention);
    EXPECT_EQ(m.Convention, convention);
    const bool cartesian = convention == kCartesian;
    // Exact equality is meant here: the object's numbers are a plain subtraction or a copy with at
    // most a sign change, so there is no rounding to allow for.
    EXPECT_EQ(m.ObjectDistance, cartesian ? -u : u);
    // Under the help's convention a diverging lens keeps a positive focal length, and the minus
    // sits in the equation instead.
    EXPECT_EQ(m.FocalLength, cartesian && c.lens == kDiv ? -f : f);
    EXPECT_EQ(m.ObjectHeight, c.geometry.ObjectHeight);
    // The pointer is null when the variant holds a NoImage reason. The ASSERT below must stay
    // ahead of the lines that go through it.
    const auto* image = std::get_if<ImageMeasures>(&m.Image);
    ASSERT_NE(image, nullptr) << ::testing::PrintToString(m);
    EXPECT_PRED3(Near, image->Distance, c.v, c.v) << ::testing::PrintToString(m);
    EXPECT_PRED3(Near, image->Magnification, c.a, c.a) << ::testing::PrintToString(m);
    // Scaled by the object's height, not the image's: the far object's image is about 0.0005 high,
    // and the allowance is then 5e-11, from the 50 of the object.
    EXPECT_PRED3(Near, image->Height, c.imageHeight, c.geometry.ObjectHeight) << ::testing::PrintToString(m);
    EXPECT_EQ(image->Kind, c.kind);
    EXPECT_EQ(image->Orientation, c.orientation);
    EXPECT_EQ(image->Size, c.size);
  }
}

using enum ImageKind;
using enum ImageOrientation;
using enum ImageSize;

// The second row, worked through: u = 300 − 150 = 150, 1/v = 1/100 − 1/150 = 1/300, so v = 300, A
// = −300/150 = −2 and the height is −2 · 50 = −100. For the diverging start, 1/v = −1/100 − 1/200
// = −3/200, so v = −200/3 and A = 1/3. Orientation is relative to the object, not to the page: an
// inverted object's real image points up and still counts as Inverted. An object of no height
// gives Flat, while its size still follows |A|.
INSTANTIATE_TEST_SUITE_P(
    Lenses, MeasuresImage,
    ::testing::Values(
        ImageCase{"start_up_at_2f_same_size", kConv, {}, 200, -1, -50, Real, Inverted, Same},
        ImageCase{"between_f_and_2f_larger", kConv, {.ObjectX = 150}, 300, -2, -100, Real, Inverted, Larger},
        ImageCase{"beyond_2f_smaller", kConv, {.ObjectX = 0}, 150, -0.5, -25, Real, Inverted, Smaller},
        ImageCase{"magnifier_virtual_upright", kConv, {.ObjectX = 250}, -100, 2, 100, Virtual, Upright, Larger},
        ImageCase{"inverted_object_real_image_points_up", kConv, {.ObjectHeight = -30}, 200, -1, 30, Real,
                  Inverted, Same},
        ImageCase{"object_of_no_height_a_point_image", kConv, {.ObjectHeight = 0}, 200, -1, 0, Real, Flat, Same},
        ImageCase{"focal_length_past_any_scene_a_plain_pane", kConv, {.FocalLength = 1e20}, -200, 1, 50, Virtual,
                  Upright, Same},
        ImageCase{"object_far_image_at_the_focus", kConv, {.LensX = 1e7}, 9999900.0 * 100 / 9999800,
                  -100.0 / 9999800, -50 * 100.0 / 9999800, Real, Inverted, Smaller},
        ImageCase{"diverging_start_up_a_third", kDiv, {}, -200.0 / 3, 1.0 / 3, 50.0 / 3, Virtual, Upright, Smaller},
        ImageCase{"diverging_object_at_the_focus_half", kDiv, {.ObjectX = 200}, -50, 0.5, 25, Virtual, Upright,
                  Smaller},
        ImageCase{"diverging_inverted_object", kDiv, {.ObjectHeight = -30}, -200.0 / 3, 1.0 / 3, -10, Virtual,
                  Upright, Smaller},
        ImageCase{"diverging_a_pixel_from_the_lens_just_smaller", kDiv, {.ObjectX = 299}, -100.0 / 101,
                  100.0 / 101, 5000.0 / 101, Virtual, Upright, Smaller}),
    test::CaseName());

// Where the drawing forms no image, the measures name the same reason, and
// still give the object's numbers in the convention's signs.
struct NoImageCase {
  const char* name;
  LensType lens;
  Geometry geometry;
  // Expected from the drawing and from the measures alike.
  NoImage reason;
};

class MeasuresNoImage : public ::testing::TestWithParam<NoImageCase> {};

TEST_P(MeasuresNoImage, NamesTheReasonTheDrawingGives) {
  const NoImageCase& c = GetParam();
  const SceneState scene = SceneOf(c.geometry);
  // Pins the drawing's own answer first. If the row is wrong about the scene, the test stops here
  // and does not blame the measures.
  ASSERT_EQ(ComputeImage(scene, c.lens).Reason(), c.reason);
  const double u = c.geometry.LensX - c.geometry.ObjectX;
  for (const SignConvention convention : {kHelp, kCartesian}) {
    const SceneMeasures m = MeasureScene(scene, c.lens, convention);
    const auto* reason = std::get_if<NoImage>(&m.Image);
    ASSERT_NE(reason, nullptr) << ::testing::PrintToString(m);
    EXPECT_EQ(*reason, c.reason);
    // With the object at the lens u is 0 and −u is −0; the two compare equal, so either sign of
    // zero passes.
    EXPECT_EQ(m.ObjectDistance, convention == kCartesian ? -u : u);
  }
}

// The too-tall rows come from images close to the focus: u = 201 and f = 200 give v = 201 · 200 /
// 1 = 40200 and A = −200, so a height of 170 becomes −34000. An object of no height lacks an image
// only with the diverging lens here; the converging one has a point image, in the table above.
INSTANTIATE_TEST_SUITE_P(
    Scenes, MeasuresNoImage,
    ::testing::Values(
        NoImageCase{"object_at_the_lens", kConv, {.ObjectX = 300}, NoImage::ObjectAtLens},
        NoImageCase{"diverging_object_at_the_lens", kDiv, {.ObjectX = 300}, NoImage::ObjectAtLens},
        NoImageCase{"object_at_the_focus", kConv, {.ObjectX = 200}, NoImage::ObjectAtFocus},
        NoImageCase{"diverging_object_of_no_height_rays_coincide", kDiv, {.ObjectHeight = 0}, NoImage::RaysCoincide},
        NoImageCase{"object_a_double_range_away_too_far", kConv, {.ObjectX = -1.7e308}, NoImage::TooFar},
        NoImageCase{"just_outside_the_focus_too_tall", kConv, {.ObjectX = 199.99999}, NoImage::TooTall},
        NoImageCase{"a_pixel_outside_a_long_focus_too_tall", kConv, {.LensX = 301, .ObjectHeight = 170,
                                                                    .FocalLength = 200},
                    NoImage::TooTall}),
    test::CaseName());

// Random scenes within the bounds the drags keep: the thin-lens equation and
// the magnification hold in both conventions, the two conventions tell the
// same image, and the image stands where the drawing puts it.
TEST(MeasuresSweep, HoldTheThinLensEquationOnRandomScenes) {
  // A fixed seed makes a failing scene come back on the next run. The standard fixes this
  // generator's sequence but not the distributions' results, so another standard library may draw
  // other scenes.
  std::mt19937_64 random(20270102);
  // Distances start just over 1, which keeps the object more than a pixel left of the lens. The
  // checks below rely on u and f being positive.
  std::uniform_real_distribution<double> lensX(-500, 1500), distance(1.001, 2000), focal(0.5, 1500),
      height(-400, 400);
  std::bernoulli_distribution diverging(0.5);
  // Counts the scenes that reach the equation checks, so that a sweep which skipped most of them
  // fails at the end instead of passing on nothing.
  int imaged = 0;
  for (int i = 0; i < 10000; ++i) {
    SceneGeometry scene;
    // The lens is drawn before the object because the object is placed from it. Reordering these
    // draws would change the scenes the seed gives.
    scene.LensX = lensX(random);
    scene.ObjectX = scene.LensX - distance(random);
    scene.FocalLength = focal(random);
    scene.ObjectHeight = height(random);
    const LensType lens = diverging(random) ? kDiv : kConv;
    // Without this a failure would not say which of the ten thousand scenes it belongs to.
    SCOPED_TRACE(::testing::Message() << "scene " << i << ": lens x " << scene.LensX << ", object x "
                                      << scene.ObjectX << ", f " << scene.FocalLength << ", y "
                                      << scene.ObjectHeight << (lens == kDiv ? ", diverging" : ", converging"));
    const SceneMeasures help = MeasureScene(scene, lens, kHelp);
    const SceneMeasures cartesian = MeasureScene(scene, lens, kCartesian);
    const ImageOutcome drawn = ComputeImage(scene, lens);
    const auto* v = std::get_if<ImageMeasures>(&help.Image);
    const auto* primed = std::get_if<ImageMeasures>(&cartesian.Image);
    // Both conventions must have an image exactly when the drawing has one. Past these two lines
    // and the check on drawn, v and primed are known not to be null.
    ASSERT_EQ(v != nullptr, static_cast<bool>(drawn));
    ASSERT_EQ(primed != nullptr, static_cast<bool>(drawn));
    if (!drawn) {
      // std::get throws on the wrong alternative; the assertion above has already shown that no
      // image is held here.
      EXPECT_EQ(std::get<NoImage>(help.Image), *drawn.Reason());
      continue;
    }
    ++imaged;

    const double s = cartesian.ObjectDistance, s1 = primed->Distance, f1 = cartesian.FocalLength;
    // The residual is measured against the largest of the three terms, as they cancel. With s =
    // −200, s′ = 200 and f′ = 100 the sum is 0.005 + 0.005 − 0.01, and the allowance is 1e-10 ·
    // 0.01 = 1e-12.
    const double scale = std::max({std::abs(1 / s1), std::abs(1 / s), std::abs(1 / f1)});
    EXPECT_LE(std::abs(1 / s1 - 1 / s - 1 / f1), 1e-10 * scale) << "1/s′ − 1/s = 1/f′";
    EXPECT_PRED3(Near, primed->Magnification, s1 / s, s1 / s) << "β = s′/s";
    EXPECT_PRED3(Near, primed->Height, primed->Magnification * scene.ObjectHeight, scene.ObjectHeight)
        << "y′ = β y";

    const double u = help.ObjectDistance, f = help.FocalLength, image = v->Distance;
    // The help's f is positive for both lenses, so the lens type has to supply the sign: for a
    // diverging lens with u = 200 and f = 100, 1/200 − 3/200 = −1/100.
    const double sign = lens == kConv ? 1 : -1;
    EXPECT_LE(std::abs(1 / u + 1 / image - sign / f), 1e-10 * std::max({1 / u, std::abs(1 / image), 1 / f}))
        << "1/u + 1/v = ±1/f";
    EXPECT_PRED3(Near, v->Magnification, -image / u, image / u) << "A = −v/u";

    // From here to the magnification the comparisons are exact: a change of convention may flip
    // signs but must not alter a single digit.
    EXPECT_EQ(s, -u);
    EXPECT_EQ(f1, sign * f);
    EXPECT_EQ(s1, image);
    EXPECT_EQ(primed->Magnification, v->Magnification);
    EXPECT_EQ(v->Kind, image > 0 ? ImageKind::Real : ImageKind::Virtual);
    // Leaves out Flat, which a height of exactly zero would give; a draw from −400 to 400 is not
    // expected to hit it.
    EXPECT_EQ(v->Orientation, v->Magnification < 0 ? ImageOrientation::Inverted : ImageOrientation::Upright);
    // Where the drawing stands the arrow, to the digits its own solution of
    // the same equation keeps.
    EXPECT_LE(std::abs(drawn->ImageX - scene.LensX - image), 1e-9 * std::max({std::abs(image), std::abs(scene.LensX),
                                                                              std::abs(scene.ObjectX)}));
  }
  // Only an object within a hair of the focus has an image too tall to draw:
  // the sweep is about images, not about the scenes without one.
  EXPECT_GT(imaged, 9900);
}

// The line a person reads, in both conventions, whole and as an exercise
// gives it.
struct LineCase {
  const char* name;
  LensType lens;
  Geometry geometry;
  SignConvention convention;
  // GivenOnly leaves just the object distance and the focal length, which are the data of an
  // exercise.
  MeasuresShown shown;
  std::string line;
};

class MeasuresLineTest : public ::testing::TestWithParam<LineCase> {};

// Compares the whole string, so spacing, decimal commas, the typeset minus and the prime marks all
// count.
TEST_P(MeasuresLineTest, WritesTheNumbersAsPeopleReadThem) {
  const LineCase& c = GetParam();
  EXPECT_EQ(MeasuresLine(MeasureScene(SceneOf(c.geometry), c.lens, c.convention), c.shown), c.line);
}

constexpr auto kAll = MeasuresShown::All;
constexpr auto kGiven = MeasuresShown::GivenOnly;

// With the object at 150.5, u = 149.5 and v = 149.5 · 100 / 49.5 = 302.02, written as 302 because
// lengths drop a trailing zero decimal, while A = −2.0202 keeps two decimals as −2,02. The help's
// line ends in words about the image, the Cartesian one in its height. When there is no image, v
// and A give way to the reason, and GivenOnly holds back even that, since it would reveal the
// answer.
INSTANTIATE_TEST_SUITE_P(
    Lines, MeasuresLineTest,
    ::testing::Values(
        LineCase{"help_start_up", kConv, {}, kHelp, kAll,
                 "u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida"},
        LineCase{"cartesian_start_up", kConv, {}, kCartesian, kAll,
                 "s = −200 px   s′ = 200 px   f′ = 100 px   β = −1,00   y′ = −50 px"},
        LineCase{"help_between_f_and_2f", kConv, {.ObjectX = 150}, kHelp, kAll,
                 "u = 150 px   v = 300 px   f = 100 px   A = −2,00   real, invertida, més gran que l'objecte"},
        LineCase{"help_magnifier", kConv, {.ObjectX = 250}, kHelp, kAll,
                 "u = 50 px   v = −100 px   f = 100 px   A = 2,00   virtual, dreta, més gran que l'objecte"},
        LineCase{"cartesian_magnifier", kConv, {.ObjectX = 250}, kCartesian, kAll,
                 "s = −50 px   s′ = −100 px   f′ = 100 px   β = 2,00   y′ = 100 px"},
        LineCase{"help_diverging_one_decimal", kDiv, {}, kHelp, kAll,
                 "u = 200 px   v = −66,7 px   f = 100 px   A = 0,33   virtual, dreta, més petita que l'objecte"},
        LineCase{"cartesian_diverging_negative_focal_length", kDiv, {}, kCartesian, kAll,
                 "s = −200 px   s′ = −66,7 px   f′ = −100 px   β = 0,33   y′ = 16,7 px"},
        LineCase{"cartesian_inverted_object", kConv, {.ObjectHeight = -30}, kCartesian, kAll,
                 "s = −200 px   s′ = 200 px   f′ = 100 px   β = −1,00   y′ = 30 px"},
        LineCase{"help_point_object", kConv, {.ObjectHeight = 0}, kHelp, kAll,
                 "u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, sense alçada, com l'objecte"},
        LineCase{"help_fractional_positions", kConv, {.ObjectX = 150.5, .ObjectHeight = 37.5}, kHelp, kAll,
                 "u = 149,5 px   v = 302 px   f = 100 px   A = −2,02   real, invertida, més gran que l'objecte"},
        LineCase{"help_tiny_magnification_keeps_its_sign", kConv, {.LensX = 1e7}, kHelp, kAll,
                 "u = 9999900 px   v = 100 px   f = 100 px   A = −1,000e−05   real, invertida, més petita que "
                 "l'objecte"},
        LineCase{"help_object_at_the_focus", kConv, {.ObjectX = 200}, kHelp, kAll,
                 "u = 100 px   f = 100 px   sense imatge: l'objecte és al focus i els raigs surten paral·lels"},
        LineCase{"cartesian_object_at_the_lens", kDiv, {.ObjectX = 300}, kCartesian, kAll,
                 "s = 0 px   f′ = −100 px   sense imatge: l'objecte és a la lent"},
        LineCase{"help_rays_coincide", kDiv, {.ObjectHeight = 0}, kHelp, kAll,
                 "u = 200 px   f = 100 px   sense imatge: l'objecte no té alçada i els dos raigs coincideixen"},
        LineCase{"help_too_tall_out_of_sight", kConv, {.ObjectX = 199.99999}, kHelp, kAll,
                 "u = 100 px   f = 100 px   imatge fora de la vista: seria massa alta per dibuixar-la"},
        LineCase{"cartesian_too_far_out_of_sight", kConv, {.ObjectX = -1.7e308}, kCartesian, kAll,
                 "s = −1,700e+308 px   f′ = 100 px   imatge fora de la vista: cauria massa lluny per dibuixar-la"},
        LineCase{"help_exercise_gives_u_and_f", kConv, {}, kHelp, kGiven, "u = 200 px   f = 100 px"},
        LineCase{"cartesian_exercise_gives_s_and_f", kDiv, {.ObjectX = 150.5}, kCartesian, kGiven,
                 "s = −149,5 px   f′ = −100 px"},
        LineCase{"exercise_keeps_even_the_reason_back", kConv, {.ObjectX = 200}, kHelp, kGiven,
                 "u = 100 px   f = 100 px"}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
