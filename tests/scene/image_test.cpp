#include "scene/image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>

#include "support/case_name.h"
#include "support/scene_builder.h"
#include "support/scene_printers.h"

namespace vevuvi {

using test::Geometry;
using test::PrintTo;
using test::SceneOf;

namespace {

struct ImageCase {
  const char* name;
  LensType lens;
  Geometry geometry;
  ImageOutcome expected;
};

std::ostream& operator<<(std::ostream& out, const ImageCase& c) { return out << c.name; }

class ComputeImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ComputeImageTest, FindsTheImageOfTheNamedCase) {
  const ImageCase& c = GetParam();
  const ImageOutcome image = ComputeImage(SceneOf(c.geometry), c.lens);
  ASSERT_EQ(image.Reason(), c.expected.Reason());
  if (!image) return;
  EXPECT_NEAR(image->ImageX, c.expected->ImageX, 1e-3);
  EXPECT_EQ(image->ImageTopY, c.expected->ImageTopY);
  EXPECT_EQ(image->Direction, c.expected->Direction);
}

constexpr auto kConv = LensType::Convergent;
constexpr auto kDiv = LensType::Divergent;
constexpr double kThird = 700.0 / 3;  // 233.333...
constexpr auto kUp = ArrowDirection::Up;
constexpr auto kDown = ArrowDirection::Down;

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ComputeImageTest,
    ::testing::Values(
        ImageCase{"startup_real_inverted_same_size", kConv, {}, Image{500, 225, kDown}},
        ImageCase{"object_between_f_and_2f", kConv, {.ObjectX = 150}, Image{600, 275, kDown}},
        ImageCase{"object_inside_f_virtual_image", kConv, {.ObjectX = 250}, Image{200, 75, kUp}},
        ImageCase{"virtual_image_far_to_the_left", kConv, {.ObjectX = 210}, Image{-600, -325, kUp}},
        ImageCase{"inverted_object", kConv, {.ObjectHeight = -50}, Image{500, 125, kUp}},
        ImageCase{"object_at_the_focus_no_image", kConv, {.ObjectX = 200}, NoImage::ObjectAtFocus},
        ImageCase{"object_at_the_lens_no_image", kConv, {.ObjectX = 300}, NoImage::ObjectAtLens},
        ImageCase{"zero_height_real_image_on_axis", kConv, {.ObjectHeight = 0}, Image{500, 175, kDown}},
        ImageCase{"divergent_startup", kDiv, {}, Image{kThird, 158, kUp}},
        ImageCase{"divergent_inverted_object", kDiv, {.ObjectHeight = -50}, Image{kThird, 192, kDown}},
        ImageCase{"divergent_zero_height_no_image", kDiv, {.ObjectHeight = 0}, NoImage::RaysCoincide},
        ImageCase{"divergent_object_at_the_lens_no_image", kDiv, {.ObjectX = 300}, NoImage::ObjectAtLens},
        ImageCase{"divergent_tip_at_axis_points_up", kDiv, {.ObjectHeight = 1}, Image{kThird, 175, kUp}}),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    TiesToEven, ComputeImageTest,
    ::testing::Values(
        ImageCase{"tip_175_5_gives_176", kConv, {.LensX = 400, .ObjectHeight = 1}, Image{550, 176, kDown}},
        ImageCase{"tip_176_5_gives_176", kConv, {.AxisY = 176, .LensX = 400, .ObjectHeight = 1},
                  Image{550, 176, kDown}}),
    test::CaseName());

// The diverging lens keeps the exact intercept, so the arrow stands where the
// drawn rays cross, and it images an object at one focal length like any other.
INSTANTIATE_TEST_SUITE_P(
    DivergentAtTheRaysCrossing, ComputeImageTest,
    ::testing::Values(
        ImageCase{"lens_at_317", kDiv, {.LensX = 317}, Image{317 - 217.0 * 100 / 317, 159, kUp}},
        ImageCase{"lens_at_317_small_object", kDiv, {.LensX = 317, .ObjectHeight = 3},
                  Image{317 - 217.0 * 100 / 317, 174, kUp}},
        ImageCase{"object_at_one_focal_length", kDiv, {.ObjectX = 200}, Image{250, 150, kUp}},
        ImageCase{"short_focus_far_object", kDiv,
                  {.LensX = 500, .ObjectHeight = 150, .FocalLength = 2},
                  Image{500 - 400.0 * 2 / 402, 174, kUp}}),
    test::CaseName());

INSTANTIATE_TEST_SUITE_P(
    BeyondThe16BitRange, ComputeImageTest,
    ::testing::Values(ImageCase{"tip_above_32767", kConv,
                                {.LensX = 301, .ObjectHeight = 170, .FocalLength = 200},
                                NoImage::TooTall},
                      ImageCase{"tip_below_minus_32768", kConv,
                                {.LensX = 301, .ObjectHeight = -170, .FocalLength = 200},
                                NoImage::TooTall},
                      ImageCase{"virtual_tip_far_up", kConv,
                                {.ObjectX = 200.001, .ObjectHeight = 50}, NoImage::TooTall},
                      ImageCase{"tall_object_image_near", kConv, {.ObjectHeight = 1e9}, NoImage::TooTall},
                      ImageCase{"divergent_tall_object", kDiv, {.ObjectHeight = 1e9}, NoImage::TooTall},
                      ImageCase{"rays_cross_beyond_any_double", kConv, {.ObjectX = -1.7e308}, NoImage::TooFar},
                      ImageCase{"divergent_object_a_doubles_range_away_images_at_the_focus", kDiv,
                                {.ObjectX = -1.7e308}, Image{200, 175, kUp}}),
    test::CaseName());

// Where double precision makes two different positions one number, the
// arrow still points as the optics say: a virtual image of a converging lens
// is upright even when it lands on the object itself, a real one inverted
// even when it stands at the focus of a very distant object, and a
// diverging lens's image points as the object does, also when it is too
// short to leave the axis's pixel row.
INSTANTIATE_TEST_SUITE_P(
    AtTheLimitsOfPrecision, ComputeImageTest,
    ::testing::Values(
        ImageCase{"focal_length_1e20_virtual_on_the_object", kConv, {.FocalLength = 1e20}, Image{100, 125, kUp}},
        ImageCase{"focal_length_1e20_inverted_object", kConv, {.ObjectHeight = -50, .FocalLength = 1e20},
                  Image{100, 225, kDown}},
        ImageCase{"focal_length_1e20_zero_height", kConv, {.ObjectHeight = 0, .FocalLength = 1e20},
                  Image{100, 175, kUp}},
        ImageCase{"object_ten_million_pixels_away_real_at_the_focus", kConv, {.LensX = 1e7},
                  Image{1e7 + 100.001, 175, kDown}},
        ImageCase{"object_just_inside_the_focus", kConv, {.ObjectX = 200.5, .ObjectHeight = 0.01},
                  Image{300 - 99.5 * 100 / 0.5, 173, kUp}},
        ImageCase{"divergent_tiny_inverted_object_points_down", kDiv, {.ObjectHeight = -0.3},
                  Image{kThird, 175, kDown}},
        ImageCase{"divergent_focal_length_1e20", kDiv, {.FocalLength = 1e20}, Image{100, 125, kUp}}),
    test::CaseName());

TEST(ObjectDirection, ZeroCountsAsUpright) {
  EXPECT_EQ(ObjectDirection(50), kUp);
  EXPECT_EQ(ObjectDirection(0), kUp);
  EXPECT_EQ(ObjectDirection(-0.0), kUp);
  EXPECT_EQ(ObjectDirection(-1e-9), kDown);
}

// Over many valid scenes the image agrees with the thin-lens equation, and its
// tip lies on the central ray and on the refracted ray (or, for a diverging
// lens, its backward extension) within the half pixel of rounding.
TEST(ComputeImageSweep, AgreesWithTheThinLensEquationAndTheDrawnRays) {
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> axis(-200, 700), lens(-500, 1500), distance(1.01, 1500),
      focal(0.01, 1500), height(-400, 400);
  int images = 0;
  for (int i = 0; i < 20000; ++i) {
    Geometry g;
    g.AxisY = axis(random);
    g.LensX = lens(random);
    g.ObjectX = g.LensX - distance(random);
    g.ObjectHeight = height(random);
    g.FocalLength = focal(random);
    const double u = g.LensX - g.ObjectX, f = g.FocalLength, h = g.ObjectHeight;
    for (const LensType type : {kConv, kDiv}) {
      SCOPED_TRACE(::testing::Message() << (type == kConv ? "convergent" : "divergent") << " lens, axis "
                                        << g.AxisY << ", lens " << g.LensX << ", u=" << u << " f=" << f
                                        << " h=" << h);
      const auto image = ComputeImage(SceneOf(g), type);
      if (!image) {
        // Only a tip beyond the 16-bit range loses the image here.
        const double v = type == kConv ? u * f / (u - f) : -u * f / (u + f);
        const double tip = g.AxisY + h * v / u;
        EXPECT_TRUE(std::abs(tip) > 32766) << "u=" << u << " f=" << f << " h=" << h;
        EXPECT_EQ(image.Reason(), NoImage::TooTall);
        continue;
      }
      ++images;
      const double x = image->ImageX;
      const double v = x - g.LensX;
      const double expectedV = type == kConv ? u * f / (u - f) : -u * f / (u + f);
      ASSERT_NEAR(v, expectedV, 1e-7 * std::max(1.0, std::abs(expectedV)));

      const double slack = 0.5 + 1e-9 * std::max(1.0, std::abs(x));
      const double tipY = g.AxisY - h;
      const double onCentral = tipY + ((x - g.ObjectX) / u) * h;
      EXPECT_LE(std::abs(image->ImageTopY - onCentral), slack);
      const double onRefracted = type == kConv ? tipY + ((x - g.LensX) / f) * h
                                               : g.AxisY - h * (x - (g.LensX - f)) / f;
      EXPECT_LE(std::abs(image->ImageTopY - onRefracted), slack);

      // Real images are inverted, virtual ones upright: the head follows.
      const bool virtualImage = type == kDiv || u < f;
      const ArrowDirection object = ObjectDirection(h);
      const ArrowDirection inverted = object == kUp ? kDown : kUp;
      EXPECT_EQ(image->Direction, virtualImage ? object : inverted) << "u=" << u << " f=" << f << " h=" << h;
    }
  }
  EXPECT_GT(images, 30000);  // the sweep really exercised images of both lenses
}

}  // namespace
}  // namespace vevuvi
