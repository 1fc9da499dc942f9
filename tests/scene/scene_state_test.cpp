#include "scene/scene_state.h"

#include <gtest/gtest.h>

namespace vevuvi {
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

TEST(SatisfiesBounds, RejectsEachBrokenBound) {
  SceneState s;
  s.ObjectX = s.LensX - 1;  // exactly one pixel is not enough
  EXPECT_FALSE(SatisfiesBounds(s));
  s.ObjectX = s.LensX - 1.001;
  EXPECT_TRUE(SatisfiesBounds(s));
  s.FocalLength = 0;
  EXPECT_FALSE(SatisfiesBounds(s));
}

}  // namespace
}  // namespace vevuvi
