#include "scene/scene_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "support/case_name.h"

namespace vevuvi {

static void PrintTo(BrokenBound bound, std::ostream* out) {
  switch (bound) {
    case BrokenBound::FocalLengthNotPositive: *out << "FocalLengthNotPositive"; return;
    case BrokenBound::ObjectTooFarFromLens: *out << "ObjectTooFarFromLens"; return;
    case BrokenBound::ObjectNotLeftOfLens: *out << "ObjectNotLeftOfLens"; return;
  }
}

namespace {

TEST(ResetSceneState, GivesTheStartUpSceneAndClearsDragsAndHint) {
  SceneState s;
  s.AxisY = 3;
  s.LensX = 4;
  s.ObjectX = 5;
  s.ObjectHeight = -6;
  s.FocalLength = 7;
  s.DragObject = s.DragObjectTip = s.DragLens = s.DragFocus = s.DragAxis = true;
  s.HintVisible = true;
  s.HintX = 8.5;
  s.HintY = 9;

  ResetSceneState(s);

  EXPECT_EQ(s.AxisY, 175);
  EXPECT_EQ(s.LensX, 300);
  EXPECT_EQ(s.ObjectX, 100);
  EXPECT_EQ(s.ObjectHeight, 50);
  EXPECT_EQ(s.FocalLength, 100);
  EXPECT_FALSE(s.DragObject || s.DragObjectTip || s.DragLens || s.DragFocus || s.DragAxis);
  EXPECT_FALSE(s.HintVisible);
  EXPECT_EQ(s.HintX, 0);
  EXPECT_EQ(s.HintY, 0);
}

TEST(ResetSceneState, StartUpObjectStandsTwoFocalLengthsInFrontOfTheLens) {
  const SceneState s;
  EXPECT_EQ(s.LensX - s.ObjectX, 2 * s.FocalLength);
  EXPECT_EQ(s.AxisY - s.ObjectHeight, 125);  // tip
  EXPECT_TRUE(SatisfiesBounds(s));
}

TEST(Drags, AnyDragSeesEachFlagAndEndAllDragsClearsThemAll) {
  struct Flag {
    bool SceneState::*member;
    const char* name;
  };
  for (const Flag flag : {Flag{&SceneState::DragObject, "DragObject"}, Flag{&SceneState::DragObjectTip, "DragObjectTip"},
                          Flag{&SceneState::DragLens, "DragLens"}, Flag{&SceneState::DragFocus, "DragFocus"},
                          Flag{&SceneState::DragAxis, "DragAxis"}}) {
    SCOPED_TRACE(flag.name);
    SceneState s;
    EXPECT_FALSE(AnyDrag(s));
    s.*flag.member = true;
    EXPECT_TRUE(AnyDrag(s));
    EndAllDrags(s);
    EXPECT_FALSE(AnyDrag(s));
  }
}

struct BoundsCase {
  const char* name;
  double LensX, ObjectX, FocalLength;
  std::optional<BrokenBound> expected;
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c) { return out << c.name; }

class CheckBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(CheckBoundsTest, NamesTheFirstBrokenBound) {
  const BoundsCase& c = GetParam();
  SceneState s;
  s.LensX = c.LensX;
  s.ObjectX = c.ObjectX;
  s.FocalLength = c.FocalLength;
  EXPECT_EQ(CheckBounds(s), c.expected);
  EXPECT_EQ(SatisfiesBounds(s), !c.expected.has_value());
}

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Scenes, CheckBoundsTest,
    ::testing::Values(
        BoundsCase{"start_up", 300, 100, 100, std::nullopt},
        BoundsCase{"just_over_a_pixel_apart", 300, 298.999, 100, std::nullopt},
        BoundsCase{"exactly_one_pixel_is_not_enough", 300, 299, 100, BrokenBound::ObjectNotLeftOfLens},
        BoundsCase{"object_right_of_the_lens", 300, 400, 100, BrokenBound::ObjectNotLeftOfLens},
        BoundsCase{"object_position_not_a_number", 300, kNaN, 100, BrokenBound::ObjectNotLeftOfLens},
        BoundsCase{"a_doubles_range_apart", kMax, -kMax, 100, BrokenBound::ObjectTooFarFromLens},
        BoundsCase{"focal_length_zero", 300, 100, 0, BrokenBound::FocalLengthNotPositive},
        BoundsCase{"focal_length_negative", 300, 100, -1e-300, BrokenBound::FocalLengthNotPositive},
        BoundsCase{"focal_length_not_a_number", 300, 100, kNaN, BrokenBound::FocalLengthNotPositive},
        BoundsCase{"the_focal_length_is_checked_first", 300, 300, 0, BrokenBound::FocalLengthNotPositive}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
