#include "interaction/mouse.h"

#include <gtest/gtest.h>

#include "interaction/hit_test.h"
#include "support/case_name.h"
#include "support/fake_cursor.h"
#include "support/printers.h"

namespace vevuvi {
namespace {

using test::FakeCursor;
using test::PrintTo;

constexpr auto kArrow = CursorShape::DefaultArrow;
constexpr auto kVertical = CursorShape::VerticalResize;
constexpr auto kHorizontal = CursorShape::HorizontalResize;

struct PressCase {
  const char* name;
  double x, y;
  Target target;
  CursorShape cursor;
  double objectX = 100, objectHeight = 50, focalLength = 100;  // the start-up scene's
};

class PressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(PressTest, GrabsTheElementUnderThePointer) {
  const PressCase& c = GetParam();
  SceneState scene;
  scene.ObjectX = c.objectX;
  scene.ObjectHeight = c.objectHeight;
  scene.FocalLength = c.focalLength;
  EXPECT_EQ(HitTest(scene, c.x, c.y), c.target);

  FakeCursor cursor;
  (void)MousePress(scene, cursor, c.x, c.y);
  EXPECT_EQ(cursor.shape, c.cursor);
  EXPECT_EQ(scene.DragObjectTip, c.target == Target::ObjectTip);
  EXPECT_EQ(scene.DragObject, c.target == Target::Object);
  EXPECT_EQ(scene.DragLens, c.target == Target::Lens);
  EXPECT_EQ(scene.DragFocus, c.target == Target::Focus);
  EXPECT_EQ(scene.DragAxis, c.target == Target::Axis);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpScene, PressTest,
    ::testing::Values(
        PressCase{"object_column_inside", 104, 300, Target::Object, kHorizontal},
        PressCase{"object_column_edge_is_outside", 105, 300, Target::None, kArrow},
        PressCase{"object_tip", 100, 128, Target::ObjectTip, kVertical},
        PressCase{"lens_at_the_label_row", 300, 20, Target::Lens, kHorizontal},
        PressCase{"focus_mark", 400, 175, Target::Focus, kHorizontal},
        PressCase{"axis_row", 200, 179, Target::Axis, kVertical},
        PressCase{"axis_row_edge_is_outside", 200, 180, Target::None, kArrow},
        PressCase{"object_column_at_axis_height_drags_the_object", 100, 175, Target::Object, kHorizontal},
        PressCase{"zero_height_object_at_axis_drags_its_height", 100, 175, Target::ObjectTip, kVertical, 100, 0},
        PressCase{"object_wins_over_lens_where_they_overlap", 296, 300, Target::Object, kHorizontal, 294},
        PressCase{"lens_wins_over_focus_where_they_overlap", 303, 300, Target::Lens, kHorizontal, 100, 50, 6},
        PressCase{"focus_column_beyond_the_lens_overlap", 307, 300, Target::Focus, kHorizontal, 100, 50, 6}),
    test::CaseName());

// The pointer over the start-up scene, as the window hands its events on.
class PointerTest : public ::testing::Test {
 protected:
  Redraw Press(double x, double y) { return MousePress(scene, cursor, x, y); }
  Redraw Move(double x, double y) { return MouseMove(scene, cursor, x, y); }
  void Release() { MouseRelease(scene, cursor); }

  SceneState scene;
  FakeCursor cursor;
};

class DragTest : public PointerTest {};
class HoverTest : public PointerTest {};

TEST_F(DragTest, ObjectStopsBeforeTheLensAndJumpsBackToThePointer) {
  (void)Press(100, 300);
  EXPECT_EQ(Move(298.5, 0), Redraw::Yes);
  EXPECT_EQ(scene.ObjectX, 298.5);
  EXPECT_EQ(Move(299, 0), Redraw::No);  // x = LensX - 1 is refused
  EXPECT_EQ(Move(2000, 0), Redraw::No);
  EXPECT_EQ(scene.ObjectX, 298.5);
  EXPECT_EQ(cursor.shape, kHorizontal);  // a refused move leaves the drag's arrow
  EXPECT_FALSE(scene.HintVisible);
  EXPECT_EQ(Move(-1e7, 0), Redraw::Yes);  // far outside the window, unclamped
  EXPECT_EQ(scene.ObjectX, -1e7);
}

TEST_F(DragTest, LensStopsAfterTheObject) {
  (void)Press(300, 20);
  EXPECT_EQ(Move(101, 0), Redraw::No);  // x = ObjectX + 1 is refused
  EXPECT_EQ(scene.LensX, 300);
  EXPECT_EQ(Move(101.25, 0), Redraw::Yes);
  EXPECT_EQ(scene.LensX, 101.25);
  EXPECT_TRUE(SatisfiesBounds(scene));
}

TEST_F(DragTest, FocalLengthStaysPositive) {
  (void)Press(400, 175);
  EXPECT_EQ(Move(300, 0), Redraw::No);  // the focus cannot reach the lens
  EXPECT_EQ(Move(250, 0), Redraw::No);
  EXPECT_EQ(scene.FocalLength, 100);
  EXPECT_EQ(Move(300.5, 0), Redraw::Yes);
  EXPECT_EQ(scene.FocalLength, 0.5);
}

TEST_F(DragTest, HeightGoesThroughTheAxisAndTheAxisCarriesTheObject) {
  (void)Press(100, 125);
  EXPECT_EQ(Move(140, 175), Redraw::Yes);
  EXPECT_EQ(scene.ObjectHeight, 0);
  EXPECT_EQ(Move(0, 200.5), Redraw::Yes);
  EXPECT_EQ(scene.ObjectHeight, -25.5);
  Release();

  (void)Press(200, 176);
  EXPECT_EQ(cursor.shape, kVertical);
  EXPECT_EQ(Move(-50, -3000), Redraw::Yes);
  EXPECT_EQ(scene.AxisY, -3000);
  EXPECT_EQ(scene.ObjectHeight, -25.5);  // the height is measured from the axis
}

TEST_F(DragTest, SecondButtonAddsADragAndTheOrderDecidesFirstReleaseEndsAll) {
  (void)Press(300, 20);   // lens
  (void)Press(100, 300);  // object, with a second button
  EXPECT_TRUE(scene.DragLens);
  EXPECT_TRUE(scene.DragObject);
  EXPECT_EQ(Move(150, 0), Redraw::Yes);
  EXPECT_EQ(scene.ObjectX, 150);  // the object drag comes before the lens drag
  EXPECT_EQ(scene.LensX, 300);
  EXPECT_EQ(Move(350, 0), Redraw::No);  // refused by the object drag; the lens is not tried
  EXPECT_EQ(scene.LensX, 300);

  Release();
  EXPECT_FALSE(scene.DragLens || scene.DragObject);
  EXPECT_EQ(cursor.shape, kArrow);
}

TEST_F(DragTest, PressOffEveryBandStartsNothingAndHoverGoesOn) {
  EXPECT_EQ(Press(50, 50), Redraw::No);
  EXPECT_EQ(cursor.shape, kArrow);
  EXPECT_EQ(Move(300, 50), Redraw::Yes);  // hover over the lens, button still held
  EXPECT_EQ(cursor.shape, kHorizontal);
  EXPECT_TRUE(scene.HintVisible);
  Release();
  EXPECT_EQ(cursor.shape, kArrow);
}

TEST_F(HoverTest, HoverRedrawsOnEveryBandMoveAndOnceWhenLeaving) {
  EXPECT_EQ(Move(50, 50), Redraw::No);  // nothing under the pointer, no hint to remove
  EXPECT_EQ(Move(301, 60), Redraw::Yes);
  EXPECT_EQ(cursor.shape, kHorizontal);
  EXPECT_EQ(scene.HintX, 311);
  EXPECT_EQ(scene.HintY, 70);
  EXPECT_EQ(Move(302.75, 62.5), Redraw::Yes);  // follows the pointer
  EXPECT_EQ(scene.HintX, 312.75);
  EXPECT_EQ(scene.HintY, 72);  // 72.5 rounds to the even 72
  EXPECT_EQ(Move(50, 50), Redraw::Yes);  // leaving removes it once
  EXPECT_FALSE(scene.HintVisible);
  EXPECT_EQ(cursor.shape, kArrow);
  EXPECT_EQ(Move(60, 50), Redraw::No);
  EXPECT_EQ(Move(70, 50), Redraw::No);
}

// One set per hover move, straight to the shape that applies: never the
// arrow first and then the band's arrow.
TEST_F(HoverTest, HoverSetsTheCursorOncePerMove) {
  struct Case { double x, y; CursorShape shape; };
  for (const Case c : {Case{301, 60, kHorizontal}, Case{302, 61, kHorizontal},
                       Case{100, 126, kVertical}, Case{50, 50, kArrow}, Case{50, 175, kVertical}}) {
    SCOPED_TRACE(::testing::Message() << "hover move to " << c.x << "," << c.y);
    const int before = cursor.sets;
    (void)Move(c.x, c.y);
    EXPECT_EQ(cursor.sets - before, 1);
    EXPECT_EQ(cursor.shape, c.shape);
  }
}

TEST_F(HoverTest, LeavingTheAreaHidesAShownHintWithOneRedraw) {
  EXPECT_EQ(MouseLeave(scene), Redraw::No);  // no hint: nothing to redraw
  (void)Move(300, 50);
  ASSERT_TRUE(scene.HintVisible);
  EXPECT_EQ(MouseLeave(scene), Redraw::Yes);
  EXPECT_FALSE(scene.HintVisible);
  EXPECT_EQ(MouseLeave(scene), Redraw::No);  // once only

  // A drag goes on past a leave: the window keeps the pointer while a button is held.
  (void)Press(300, 50);
  EXPECT_EQ(MouseLeave(scene), Redraw::No);
  EXPECT_TRUE(scene.DragLens);
  EXPECT_EQ(Move(250, 50), Redraw::Yes);
  EXPECT_EQ(scene.LensX, 250);
}

TEST_F(HoverTest, HintCoordinates) {
  struct Case { double x, y, hintX; std::int16_t hintY; };
  for (const Case c : {Case{2.5, 2.5, 12.5, 12}, Case{2.5, 3.5, 12.5, 14},
                       Case{2.5, 1e9, 12.5, 32767}, Case{2.5, -1e9, 12.5, -32768}}) {
    SCOPED_TRACE(::testing::Message() << "pointer at " << c.x << "," << c.y);
    scene.AxisY = c.y;  // the axis row under the pointer
    (void)Move(c.x, c.y);
    EXPECT_EQ(scene.HintX, c.hintX);
    EXPECT_EQ(scene.HintY, c.hintY);
  }
}

TEST_F(HoverTest, PressHidesAVisibleHintWithOneRedraw) {
  (void)Move(300, 50);
  ASSERT_TRUE(scene.HintVisible);
  EXPECT_EQ(Press(300, 50), Redraw::Yes);  // the hint must not stay on the screen
  EXPECT_FALSE(scene.HintVisible);
  Release();
  EXPECT_EQ(Press(300, 50), Redraw::No);  // nothing to take away
}

TEST_F(DragTest, ReleaseEndsTheDragButNotTheHint) {
  (void)Move(300, 50);
  (void)Press(300, 50);
  (void)Move(310, 50);
  scene.HintVisible = true;  // a hint the window still shows
  Release();
  EXPECT_TRUE(scene.HintVisible);
  EXPECT_EQ(cursor.shape, kArrow);
  EXPECT_EQ(Move(310, 50), Redraw::Yes);  // over the lens again: its arrow comes back
  EXPECT_EQ(cursor.shape, kHorizontal);
}

}  // namespace
}  // namespace vevuvi
