/*
 * Checks that the scene can be worked without a mouse: Tab chooses a thing, the arrows step it,
 * and MoveTo sets its value outright. KeyboardState carries the choice and its visible mark from
 * call to call, while the scene's geometry is compared as a whole, so that a thing moved along by
 * mistake shows up too. One table gives the arrows' bounds in numbers, and another suite plays the
 * same steps through MouseMove, so that keys and drags cannot drift apart.
 */
#include "interaction/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"
#include "support/fake_cursor.h"
#include "support/printers.h"
#include "support/scene_builder.h"

namespace vevuvi {
namespace {

using test::Geometry;
using test::GeometryOf;
using test::PrintTo;
using test::SceneOf;

TEST(KeyboardChoice, TabWalksTheFiveThingsInReadingOrderAndLeavesAtEitherEnd) {
  KeyboardState keys;
  EnterByTab(keys, SceneState{}, TabDirection::Forward);
  EXPECT_TRUE(keys.MarkVisible);
  std::vector<Movable> forward{keys.Chosen};
  while (ChooseNext(keys, SceneState{}, TabDirection::Forward)) forward.push_back(keys.Chosen);
  EXPECT_EQ(forward, (std::vector<Movable>{Movable::Object, Movable::ObjectHeight, Movable::Lens, Movable::Focus,
                                           Movable::Axis}));
  EXPECT_EQ(keys.Chosen, Movable::Axis) << "a Tab that leaves changes nothing";

  // Back to the default choice, the object, so that entering backwards has to pick the axis
  // itself.
  keys = {};
  EnterByTab(keys, SceneState{}, TabDirection::Backward);
  std::vector<Movable> backward{keys.Chosen};
  while (ChooseNext(keys, SceneState{}, TabDirection::Backward)) backward.push_back(keys.Chosen);
  EXPECT_EQ(backward, (std::vector<Movable>{Movable::Axis, Movable::Focus, Movable::Lens, Movable::ObjectHeight,
                                            Movable::Object}));
  EXPECT_EQ(keys.Chosen, Movable::Object);
}

// A Tab with the mark hidden must not step on unseen: from the lens, the first only shows it and
// the second goes to the focus. Hiding the mark keeps the choice, so a later Tab resumes there.
TEST(KeyboardChoice, AFirstTabShowsTheChoiceAndTheMouseTakesTheMarkAway) {
  KeyboardState keys{Movable::Lens, false};
  EXPECT_EQ(HideKeyboardMark(keys), Redraw::No) << "no redraw for a mark that is not there";
  ASSERT_TRUE(ChooseNext(keys, SceneState{}, TabDirection::Forward));
  EXPECT_TRUE(keys.MarkVisible);
  EXPECT_EQ(keys.Chosen, Movable::Lens) << "the first Tab only shows what is chosen";
  ASSERT_TRUE(ChooseNext(keys, SceneState{}, TabDirection::Forward));
  EXPECT_EQ(keys.Chosen, Movable::Focus);
  EXPECT_EQ(HideKeyboardMark(keys), Redraw::Yes);
  EXPECT_FALSE(keys.MarkVisible);
  EXPECT_EQ(keys.Chosen, Movable::Focus) << "the mouse keeps the choice";
  // Even at the last thing, a Tab with the mark hidden stays to show it.
  keys = {Movable::Axis, false};
  EXPECT_TRUE(ChooseNext(keys, SceneState{}, TabDirection::Forward));
  EXPECT_EQ(keys.Chosen, Movable::Axis);
  EXPECT_FALSE(ChooseNext(keys, SceneState{}, TabDirection::Forward));
}

struct ArrowCase {
  const char* name;
  Movable movable;
  Arrow arrow;
  bool coarse;
  Geometry before;
  Geometry after;  // the same as before where the move is refused or not for this thing
  // Whether the arrow belongs to the thing at all; a step refused by a bound is still handled.
  bool handled;
};

class ArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTest, MovesTheChosenThingWithinTheDragsBounds) {
  const ArrowCase& c = GetParam();
  SceneState scene = SceneOf(c.before);
  scene.HintVisible = true;  // the pointer rests on a band
  // The mark starts hidden, so the first press redraws even when nothing moves or the arrow is not
  // for this thing.
  KeyboardState keys{c.movable, false};
  const KeyOutcome outcome = PressArrow(scene, keys, c.arrow, c.coarse);
  EXPECT_EQ(GeometryOf(scene), c.after);
  EXPECT_EQ(outcome.Handled, c.handled);
  const bool moved = !(c.after == c.before);
  EXPECT_EQ(outcome.Moved, moved);
  EXPECT_EQ(outcome.Picture, Redraw::Yes) << "the mark appears with the first key";
  EXPECT_TRUE(keys.MarkVisible);
  EXPECT_EQ(scene.HintVisible, !moved) << "a move takes the hover hint away, a refused one leaves it";
  EXPECT_FALSE(AnyDrag(scene)) << "a key starts no drag";

  // A second press with the mark already shown redraws only for a move.
  const SceneState again = scene;
  const KeyOutcome second = PressArrow(scene, keys, c.arrow, c.coarse);
  // Only a refused second press is checked: from 297.5 the object goes to 298.5, and the next
  // step, to 299.5, is refused with no redraw.
  if (!second.Moved) {
    EXPECT_EQ(second.Picture, Redraw::No);
    EXPECT_EQ(GeometryOf(scene), GeometryOf(again));
  }
}

// Up makes y smaller but the height larger: the axis goes from 175 to 174, the object's height
// from 50 to 51.
constexpr auto kL = Arrow::Left;
constexpr auto kR = Arrow::Right;
constexpr auto kU = Arrow::Up;
constexpr auto kD = Arrow::Down;

// The object must stay more than a pixel left of the lens: with the lens at 300, 297.5 may step to
// 298.5, but 298 may not step to 299. A step too long is refused whole, not shortened, so 295 with
// Shift stays at 295. The focal length must stay above 0, so 1.5 goes to 0.5 while 1 stays.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowTest,
    ::testing::Values(
        ArrowCase{"object_right_one_pixel", Movable::Object, kR, false, {}, {.ObjectX = 101}, true},
        ArrowCase{"object_left_ten_with_shift", Movable::Object, kL, true, {}, {.ObjectX = 90}, true},
        ArrowCase{"object_stops_more_than_a_pixel_left_of_the_lens", Movable::Object, kR, false,
                  {.ObjectX = 298}, {.ObjectX = 298}, true},
        ArrowCase{"object_just_clear_of_the_lens_bound", Movable::Object, kR, false, {.ObjectX = 297.5},
                  {.ObjectX = 298.5}, true},
        ArrowCase{"shift_refuses_a_step_past_the_lens", Movable::Object, kR, true, {.ObjectX = 295},
                  {.ObjectX = 295}, true},
        ArrowCase{"object_ignores_up", Movable::Object, kU, false, {}, {}, false},
        ArrowCase{"height_up_one", Movable::ObjectHeight, kU, false, {}, {.ObjectHeight = 51}, true},
        ArrowCase{"height_down_ten", Movable::ObjectHeight, kD, true, {}, {.ObjectHeight = 40}, true},
        ArrowCase{"height_through_the_axis_inverts", Movable::ObjectHeight, kD, false, {.ObjectHeight = 0.5},
                  {.ObjectHeight = -0.5}, true},
        ArrowCase{"height_ignores_right", Movable::ObjectHeight, kR, false, {}, {}, false},
        ArrowCase{"lens_left_one", Movable::Lens, kL, false, {}, {.LensX = 299}, true},
        ArrowCase{"lens_right_ten", Movable::Lens, kR, true, {}, {.LensX = 310}, true},
        ArrowCase{"lens_stops_right_of_the_object", Movable::Lens, kL, false, {.LensX = 102}, {.LensX = 102},
                  true},
        ArrowCase{"focus_longer", Movable::Focus, kR, false, {}, {.FocalLength = 101}, true},
        ArrowCase{"focus_shorter_by_ten", Movable::Focus, kL, true, {}, {.FocalLength = 90}, true},
        ArrowCase{"focal_length_stays_positive", Movable::Focus, kL, false, {.FocalLength = 1},
                  {.FocalLength = 1}, true},
        ArrowCase{"focal_length_just_above_a_pixel", Movable::Focus, kL, false, {.FocalLength = 1.5},
                  {.FocalLength = 0.5}, true},
        ArrowCase{"axis_up_carries_the_object", Movable::Axis, kU, false, {}, {.AxisY = 174}, true},
        ArrowCase{"axis_down_ten", Movable::Axis, kD, true, {}, {.AxisY = 185}, true},
        ArrowCase{"axis_ignores_left", Movable::Axis, kL, false, {}, {}, false}),
    test::CaseName());

// A key does exactly what the drag of the same thing does when the pointer is
// where the key's step puts it: the same code, the same result, refusals
// included. The drag is set up as a press on the thing leaves it.
struct SameAsDragCase {
  const char* name;
  Geometry geometry;
};

class KeySameAsDragTest : public ::testing::TestWithParam<SameAsDragCase> {};

TEST_P(KeySameAsDragTest, EveryArrowOnEveryThingEqualsItsDrag) {
  for (const Movable movable : kMovables) {
    for (const Arrow arrow : {kL, kR, kU, kD}) {
      for (const bool coarse : {false, true}) {
        if (!ArrowMoves(movable, arrow)) continue;
        SceneState byKey = SceneOf(GetParam().geometry);
        // Copied before the key press, so that both ways start from the same scene.
        SceneState byDrag = byKey;
        KeyboardState keys{movable, true};
        const KeyOutcome outcome = PressArrow(byKey, keys, arrow, coarse);

        // Positive for right and up; since y grows downwards, the vertical cases below subtract
        // it.
        const double step = (coarse ? kCoarseKeyStep : kKeyStep) * (arrow == kR || arrow == kU ? 1 : -1);
        const SceneState& s = byDrag;
        double x = 0, y = 0;
        // Turns the step into a pointer position and sets the drag flag directly, so no press has
        // to hit the thing. From the start-up scene, the height's Up puts the pointer at y 175 -
        // 50 - 1 = 124, a height of 51, and the focus's Right at x 300 + 100 + 1 = 401, a focal
        // length of 101. The coordinate a drag does not use stays 0.
        switch (movable) {
          case Movable::Object: byDrag.DragObject = true; x = s.ObjectX + step; break;
          case Movable::ObjectHeight: byDrag.DragObjectTip = true; y = s.AxisY - s.ObjectHeight - step; break;
          case Movable::Lens: byDrag.DragLens = true; x = s.LensX + step; break;
          case Movable::Focus: byDrag.DragFocus = true; x = s.LensX + s.FocalLength + step; break;
          case Movable::Axis: byDrag.DragAxis = true; y = s.AxisY - step; break;
        }
        test::FakeCursor cursor;
        (void)MouseMove(byDrag, cursor, x, y);
        EXPECT_EQ(GeometryOf(byKey), GeometryOf(byDrag))
            << ::testing::PrintToString(movable) << " arrow " << static_cast<int>(arrow) << (coarse ? " with Shift" : "");
        EXPECT_EQ(outcome.Moved, !(GeometryOf(byKey) == GetParam().geometry));
      }
    }
  }
}

// In the crowded scene the object is 1.5 pixels from the lens, so a one-pixel step of either
// towards the other would leave 0.5 and both ways must refuse it. Likewise 0.75 less 1 would take
// the focal length below 0.
INSTANTIATE_TEST_SUITE_P(
    Scenes, KeySameAsDragTest,
    ::testing::Values(SameAsDragCase{"start_up", {}},
                      SameAsDragCase{"everything_crowded_at_the_bounds",
                                     {.LensX = 103, .ObjectX = 101.5, .ObjectHeight = -3, .FocalLength = 0.75}},
                      SameAsDragCase{"fractional_after_mouse_drags",
                                     {.AxisY = 180.25, .LensX = 333.3, .ObjectX = 120.7, .ObjectHeight = 12.5,
                                      .FocalLength = 47.9}},
                      SameAsDragCase{"far_outside_the_window",
                                     {.AxisY = -5000, .LensX = 1e6, .ObjectX = -1e6, .ObjectHeight = 3e4,
                                      .FocalLength = 2e6}}),
    test::CaseName());

// A value set outright, as a screen reader's slider does, keeps the same bounds.
struct MoveToCase {
  const char* name;
  Movable movable;
  // In the thing's own terms: x for the object and the lens, y for the axis, the signed height
  // above the axis, and for the focus its distance from the lens, not its x.
  double value;
  Geometry after;
};

class MoveToTest : public ::testing::TestWithParam<MoveToCase> {};

TEST_P(MoveToTest, SetsTheValueWhereADragCould) {
  const MoveToCase& c = GetParam();
  SceneState scene;
  const Redraw redraw = MoveTo(scene, c.movable, c.value);
  EXPECT_EQ(GeometryOf(scene), c.after);
  // Works as a test of refusal because each accepted row ends away from the start-up geometry.
  EXPECT_EQ(redraw, c.after == Geometry{} ? Redraw::No : Redraw::Yes);
}

// Refused values are dropped, not clamped: the object asked to go to 400 stays at 100 instead of
// stopping just left of the lens. 298.5 passes and 299 fails, the same bound as for the arrows.
INSTANTIATE_TEST_SUITE_P(
    Values, MoveToTest,
    ::testing::Values(MoveToCase{"object_near_the_lens", Movable::Object, 298.5, {.ObjectX = 298.5}},
                      MoveToCase{"object_a_pixel_from_the_lens_refused", Movable::Object, 299, {}},
                      MoveToCase{"object_beyond_the_lens_refused", Movable::Object, 400, {}},
                      MoveToCase{"height_below_the_axis", Movable::ObjectHeight, -40, {.ObjectHeight = -40}},
                      MoveToCase{"lens_far_right", Movable::Lens, 2000, {.LensX = 2000}},
                      MoveToCase{"lens_onto_the_object_refused", Movable::Lens, 100, {}},
                      MoveToCase{"focal_length_half_a_pixel", Movable::Focus, 0.5, {.FocalLength = 0.5}},
                      MoveToCase{"focal_length_zero_refused", Movable::Focus, 0, {}},
                      MoveToCase{"axis_to_the_top", Movable::Axis, 0, {.AxisY = 0}}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
