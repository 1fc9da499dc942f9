// The exercise through the mouse and the keys: the prediction mark placed,
// dragged and stepped while the image is hidden, and the things a teacher
// fixes left alone.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "interaction/hit_test.h"
#include "interaction/keyboard.h"
#include "interaction/mouse.h"
#include "support/case_name.h"
#include "support/fake_cursor.h"
#include "support/printers.h"
#include "support/scene_builder.h"

namespace vevuvi {
namespace {

using test::FakeCursor;
using test::GeometryOf;
using test::PrintTo;

// The start-up scene with the image hidden. Without an argument no mark is placed yet, so
// Prediction is empty rather than a mark at (0, 0).
SceneState Hidden(std::optional<PredictionMark> mark = std::nullopt) {
  SceneState scene;
  scene.Exercise.ImageHidden = true;
  scene.Exercise.Prediction = mark;
  return scene;
}

// Takes the scene by value and hands back the changed copy, so that calls nest, as in
// WithFixed(Hidden(), {Movable::Lens, Movable::Focus}), and no case alters another's scene.
SceneState WithFixed(SceneState scene, std::initializer_list<Movable> fixed) {
  for (const Movable m : fixed) scene.Exercise.Fixed.Add(m);
  return scene;
}

// ---- The hit test with an exercise ----

struct HitCase {
  const char* name;
  SceneState scene;
  double x, y;
  Target target;
};

class ExerciseHitTest : public ::testing::TestWithParam<HitCase> {};

// The square's edge is exclusive: with the mark at (450, 250), the point (454, 246) is 4 pixels
// off both ways and hits, while (455, 250) is exactly 5 off and misses. A fixed thing is passed
// over, not answered with None outright, so (300, 175) with the lens fixed still finds the axis
// that crosses there.
TEST_P(ExerciseHitTest, FindsTheMarkAndPassesOverFixedThings) {
  const HitCase& c = GetParam();
  EXPECT_EQ(HitTest(c.scene, c.x, c.y), c.target);
}

// The start-up scene: object at 100 (tip at y 125), lens at 300, focus at
// 400, axis at 175.
INSTANTIATE_TEST_SUITE_P(
    Points, ExerciseHitTest,
    ::testing::Values(
        HitCase{"mark_inside_its_square", Hidden(PredictionMark{450, 250}), 454, 246, Target::Prediction},
        HitCase{"mark_edge_is_outside", Hidden(PredictionMark{450, 250}), 455, 250, Target::None},
        HitCase{"mark_wins_over_the_lens_it_lies_on", Hidden(PredictionMark{300, 250}), 301, 250, Target::Prediction},
        HitCase{"a_shown_image_makes_the_mark_no_target", [] {
                  // The point asked for is the mark's own centre, so None comes from the image
                  // being shown and not from distance.
                  SceneState s = Hidden(PredictionMark{450, 250});
                  s.Exercise.ImageHidden = false;
                  return s;
                }(), 450, 250, Target::None},
        HitCase{"fixed_lens_is_no_target", WithFixed(SceneState{}, {Movable::Lens}), 300, 20, Target::None},
        HitCase{"fixed_lens_on_the_axis_lets_the_axis_through", WithFixed(SceneState{}, {Movable::Lens}), 300, 175,
                Target::Axis},
        HitCase{"fixed_height_leaves_the_object_column", WithFixed(SceneState{}, {Movable::ObjectHeight}), 100, 126,
                Target::Object},
        HitCase{"fixed_object_leaves_its_tip", WithFixed(SceneState{}, {Movable::Object}), 100, 126,
                Target::ObjectTip},
        HitCase{"fixed_object_lets_the_axis_through_its_column", WithFixed(SceneState{}, {Movable::Object}), 100, 175,
                Target::Axis},
        HitCase{"fixed_focus", WithFixed(SceneState{}, {Movable::Focus}), 400, 20, Target::None},
        HitCase{"fixed_axis", WithFixed(SceneState{}, {Movable::Axis}), 200, 175, Target::None},
        HitCase{"unfixed_things_as_before", WithFixed(SceneState{}, {Movable::Lens}), 400, 20, Target::Focus}),
    test::CaseName());

// ---- The mouse ----

TEST(PredictionByMouse, APressOnNothingPlacesTheMarkAndADragMovesIt) {
  SceneState scene = Hidden();
  scene.HintVisible = true;
  FakeCursor cursor;
  EXPECT_EQ(MousePress(scene, cursor, 450.5, 240), Redraw::Yes);
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{450.5, 240}));
  EXPECT_FALSE(scene.HintVisible);
  // The placing press already holds the mark, so the move below drags it without a second press.
  EXPECT_TRUE(scene.DragPrediction);
  EXPECT_EQ(cursor.shape, CursorShape::Move);
  EXPECT_EQ(MouseMove(scene, cursor, 470, 260), Redraw::Yes);
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{470, 260}));
  EXPECT_EQ(GeometryOf(scene), GeometryOf(SceneState{})) << "the mark's drag moves nothing else";
  MouseRelease(scene, cursor);
  EXPECT_FALSE(AnyDrag(scene));

  // A later press on the mark takes it up again where it is.
  EXPECT_EQ(MousePress(scene, cursor, 472, 258), Redraw::No);
  // The press at (472, 258) is 2 pixels off the centre both ways, inside the square, so it only
  // starts the drag.
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{470, 260})) << "grabbing the mark does not jump it";
  // The drag keeps no grab offset: though taken 2 pixels off centre, the mark lands on the pointer
  // at (480, 250), not at (478, 252).
  EXPECT_EQ(MouseMove(scene, cursor, 480, 250), Redraw::Yes);
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{480, 250}));
}

// Each coordinate is held on its own: the move to (-30, 5) puts x at 0 and lets y follow to 5. The
// next, to (-60, 5), comes out at (0, 5) again, and an unchanged mark asks for no redraw.
TEST(PredictionByMouse, ADragPastTheAreaStopsAtItsEdge) {
  SceneState scene = Hidden(PredictionMark{10, 10});
  FakeCursor cursor;
  (void)MousePress(scene, cursor, 10, 10);
  EXPECT_EQ(MouseMove(scene, cursor, -30, 5), Redraw::Yes);
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{0, 5}));
  EXPECT_EQ(MouseMove(scene, cursor, -60, 5), Redraw::No) << "held at the edge: nothing to redraw";
}

// The point (300, 20) lies on the lens, away from the axis. A thing under the pointer goes before
// placing a mark, even while the image is hidden.
TEST(PredictionByMouse, APressOnAThingStillDragsIt) {
  SceneState scene = Hidden();
  FakeCursor cursor;
  (void)MousePress(scene, cursor, 300, 20);
  EXPECT_TRUE(scene.DragLens);
  EXPECT_FALSE(scene.Exercise.Prediction) << "a press that starts a drag places no mark";
}

TEST(PredictionByMouse, WithTheImageShownAPressOnNothingDoesNothing) {
  SceneState scene;
  FakeCursor cursor;
  EXPECT_EQ(MousePress(scene, cursor, 450, 250), Redraw::No);
  EXPECT_FALSE(scene.Exercise.Prediction);
  EXPECT_FALSE(AnyDrag(scene));
}

TEST(PredictionByMouse, HoverOverTheMarkGivesItsOwnHintAndTheFourWayArrow) {
  SceneState scene = Hidden(PredictionMark{450, 250});
  FakeCursor cursor;
  EXPECT_EQ(MouseMove(scene, cursor, 452, 251), Redraw::Yes);
  EXPECT_EQ(cursor.shape, CursorShape::Move);
  EXPECT_TRUE(scene.HintVisible);
  EXPECT_TRUE(scene.HintOnPrediction);
  // The hint was already visible, yet this move must ask for a redraw, since the hint passes from
  // the mark to the lens. A check of HintVisible alone would miss that change.
  EXPECT_EQ(MouseMove(scene, cursor, 300, 20), Redraw::Yes);
  EXPECT_TRUE(scene.HintVisible);
  EXPECT_FALSE(scene.HintOnPrediction) << "over the lens the hint is the drag's again";
}

struct FixedCase {
  const char* name;
  Movable fixed;
  double x, y;  // on the fixed thing, where nothing else lies
};

class FixedThing : public ::testing::TestWithParam<FixedCase> {};

// Hover, press and move run in a user's order on one scene. The last move, 20 pixels on both ways,
// would shift the geometry if the press had started a drag.
TEST_P(FixedThing, TakesNoDragNoHintNoArrowCursor) {
  const FixedCase& c = GetParam();
  SceneState scene = WithFixed(SceneState{}, {c.fixed});
  FakeCursor cursor;
  EXPECT_EQ(MouseMove(scene, cursor, c.x, c.y), Redraw::No);
  EXPECT_FALSE(scene.HintVisible);
  EXPECT_EQ(cursor.shape, CursorShape::DefaultArrow);
  (void)MousePress(scene, cursor, c.x, c.y);
  EXPECT_FALSE(AnyDrag(scene));
  (void)MouseMove(scene, cursor, c.x + 20, c.y + 20);
  EXPECT_EQ(GeometryOf(scene), GeometryOf(SceneState{}));
}

INSTANTIATE_TEST_SUITE_P(Things, FixedThing,
                         ::testing::Values(FixedCase{"object", Movable::Object, 100, 300},
                                           FixedCase{"lens", Movable::Lens, 300, 20},
                                           FixedCase{"focus", Movable::Focus, 400, 20},
                                           FixedCase{"axis", Movable::Axis, 200, 175}),
                         test::CaseName());

// The point is one pixel below the tip at y 125 and on the object's column at x 100. With the
// height fixed, the hit test passes over the tip to the column, hence the sideways drag and its
// cursor.
TEST(FixedThing, AFixedHeightTipDragsTheObjectSidewaysInstead) {
  SceneState scene = WithFixed(SceneState{}, {Movable::ObjectHeight});
  FakeCursor cursor;
  (void)MousePress(scene, cursor, 100, 126);
  EXPECT_FALSE(scene.DragObjectTip);
  EXPECT_TRUE(scene.DragObject);
  EXPECT_EQ(cursor.shape, CursorShape::HorizontalResize);
}

// ---- The keys ----

struct StopsCase {
  const char* name;
  SceneState scene;
  std::vector<const char*> stops;  // Tab's order from the first
};

// PredictionChosen has to be asked first, because Chosen keeps the thing chosen before the mark
// and would otherwise be named. The names are indexed by the value of Movable, so their order must
// follow that enum's.
const char* StopName(const KeyboardState& keys) {
  if (keys.PredictionChosen) return "prediction";
  static const char* const kNames[] = {"object", "height", "lens", "focus", "axis"};
  return kNames[static_cast<int>(keys.Chosen)];
}

class TabStops : public ::testing::TestWithParam<StopsCase> {};

// EnterByTab makes the first stop and ChooseNext each further one, until it returns false because
// Tab leaves the scene. The loops end only on that false.
TEST_P(TabStops, WalkTheFreeThingsThenTheMarkBothWays) {
  const StopsCase& c = GetParam();
  KeyboardState keys;
  EnterByTab(keys, c.scene, TabDirection::Forward);
  std::vector<const char*> forward{StopName(keys)};
  while (ChooseNext(keys, c.scene, TabDirection::Forward)) forward.push_back(StopName(keys));
  // Stops the test on a wrong count, since the loop below indexes c.stops by the length of
  // forward.
  ASSERT_EQ(forward.size(), c.stops.size());
  for (std::size_t i = 0; i < forward.size(); ++i) EXPECT_STREQ(forward[i], c.stops[i]) << "stop " << i;

  EnterByTab(keys, c.scene, TabDirection::Backward);
  std::vector<const char*> backward{StopName(keys)};
  while (ChooseNext(keys, c.scene, TabDirection::Backward)) backward.push_back(StopName(keys));
  ASSERT_EQ(backward.size(), c.stops.size());
  // Backwards must be the exact mirror: with four stops, i = 0 compares with stops[3] and i = 3
  // with stops[0].
  for (std::size_t i = 0; i < backward.size(); ++i) EXPECT_STREQ(backward[i], c.stops[c.stops.size() - 1 - i]);
}

INSTANTIATE_TEST_SUITE_P(
    Exercises, TabStops,
    ::testing::Values(
        StopsCase{"no_exercise_the_five_things", SceneState{}, {"object", "height", "lens", "focus", "axis"}},
        StopsCase{"hidden_image_adds_the_mark_last", Hidden(), {"object", "height", "lens", "focus", "axis",
                                                                "prediction"}},
        StopsCase{"fixed_lens_and_focus_skipped", WithFixed(Hidden(), {Movable::Lens, Movable::Focus}),
                  {"object", "height", "axis", "prediction"}},
        StopsCase{"first_thing_fixed", WithFixed(SceneState{}, {Movable::Object}), {"height", "lens", "focus", "axis"}},
        StopsCase{"all_fixed_leaves_only_the_mark",
                  WithFixed(Hidden(), {Movable::Object, Movable::ObjectHeight, Movable::Lens, Movable::Focus,
                                       Movable::Axis}),
                  {"prediction"}}),
    test::CaseName());

// All five things are fixed and the image is shown, so the prediction is no stop either.
// MarkVisible is the keyboard's own mark on the chosen thing, not the prediction mark.
TEST(TabStops, WithNothingToChooseTabLeavesAtOnceAndShowsNoMark) {
  const SceneState scene = WithFixed(SceneState{}, {Movable::Object, Movable::ObjectHeight, Movable::Lens,
                                                    Movable::Focus, Movable::Axis});
  KeyboardState keys;
  EnterByTab(keys, scene, TabDirection::Forward);
  EXPECT_FALSE(keys.MarkVisible);
  EXPECT_FALSE(ChooseNext(keys, scene, TabDirection::Forward));
}

TEST(TabStops, AChoiceThatIsNoStopAnyMoreGoesToTheFirstOrLast) {
  SceneState scene = Hidden();
  KeyboardState keys;
  keys.PredictionChosen = true;
  // With the keyboard's mark hidden, a Tab would only show the choice; setting it makes this Tab a
  // real step.
  keys.MarkVisible = true;
  scene.Exercise.ImageHidden = false;  // revealed: the mark is no stop
  // Chosen still has its default, the object, and stepping back from there would leave with false.
  // The walk starts afresh at the last stop instead, which is the axis once the prediction no
  // longer counts.
  ASSERT_TRUE(ChooseNext(keys, scene, TabDirection::Backward));
  EXPECT_STREQ(StopName(keys), "axis");
}

TEST(MarkByKeys, OnceTheImageShowsTheArrowsGoBackToTheThingChosenBefore) {
  SceneState scene = Hidden(PredictionMark{450, 250});
  KeyboardState keys;
  // Stays underneath while PredictionChosen is set, and is what the arrow falls back to.
  keys.Chosen = Movable::Axis;
  keys.PredictionChosen = true;
  scene.Exercise.ImageHidden = false;  // revealed
  const KeyOutcome outcome = PressArrow(scene, keys, Arrow::Up, false);
  EXPECT_TRUE(outcome.Handled);
  EXPECT_FALSE(keys.PredictionChosen);
  EXPECT_EQ(scene.AxisY, SceneState{}.AxisY - kKeyStep) << "the axis moved up";
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{450, 250})) << "the checked answer stays put";
}

struct MarkKeyCase {
  const char* name;
  std::optional<PredictionMark> before;
  Arrow arrow;
  bool coarse;
  PredictionMark after;
};

class MarkByKeys : public ::testing::TestWithParam<MarkKeyCase> {};

// With the keyboard's mark visible from the start, the redraw depends on the prediction's move
// alone. Handled stays true even where the edge holds the mark.
TEST_P(MarkByKeys, StepsTheMarkEitherWayWithinTheArea) {
  const MarkKeyCase& c = GetParam();
  SceneState scene = Hidden(c.before);
  scene.HintVisible = true;
  KeyboardState keys;
  keys.PredictionChosen = true;
  keys.MarkVisible = true;
  const KeyOutcome outcome = PressArrow(scene, keys, c.arrow, c.coarse);
  EXPECT_TRUE(outcome.Handled);
  EXPECT_EQ(scene.Exercise.Prediction, c.after);
  // An empty before differs from a placed mark, so the first arrow counts as a move.
  const bool moved = c.before != std::optional<PredictionMark>(c.after);
  EXPECT_EQ(outcome.Moved, moved);
  EXPECT_EQ(outcome.Picture, moved ? Redraw::Yes : Redraw::No);
  EXPECT_EQ(GeometryOf(scene), GeometryOf(SceneState{})) << "the mark's keys move nothing else";
}

// An edge shortens a step rather than refusing it: from y 4, Shift and Up aims at -6 and stops at
// 0. The first arrow starts from the lens at 300 and the axis at 175, and with Shift ends at (310,
// 175).
INSTANTIATE_TEST_SUITE_P(
    Keys, MarkByKeys,
    ::testing::Values(
        MarkKeyCase{"right_one", PredictionMark{450, 250}, Arrow::Right, false, {451, 250}},
        MarkKeyCase{"left_ten_with_shift", PredictionMark{450, 250}, Arrow::Left, true, {440, 250}},
        MarkKeyCase{"up_is_toward_the_top", PredictionMark{450, 250}, Arrow::Up, false, {450, 249}},
        MarkKeyCase{"down_ten", PredictionMark{450, 250}, Arrow::Down, true, {450, 260}},
        MarkKeyCase{"held_at_the_left_edge", PredictionMark{0, 250}, Arrow::Left, false, {0, 250}},
        MarkKeyCase{"shift_stops_at_the_top_edge", PredictionMark{450, 4}, Arrow::Up, true, {450, 0}},
        // With no mark yet, the first arrow places it at the lens on the axis
        // and steps it from there.
        MarkKeyCase{"first_arrow_places_the_mark", std::nullopt, Arrow::Right, true, {310, 175}}),
    test::CaseName());

TEST(KeysOnAFixedThing, AreRefusedAndLeaveTheMarkHidden) {
  SceneState scene = WithFixed(SceneState{}, {Movable::Lens});
  KeyboardState keys{Movable::Lens, false};
  const KeyOutcome outcome = PressArrow(scene, keys, Arrow::Right, false);
  // A fixed thing refuses the key itself, whereas a bound that stops a free thing still reports
  // Handled.
  EXPECT_FALSE(outcome.Handled);
  EXPECT_FALSE(outcome.Moved);
  EXPECT_EQ(scene.LensX, kStartLensX);
  // Nor can a value set outright move it, as a screen reader's slider would.
  EXPECT_EQ(MoveTo(scene, Movable::Lens, 350), Redraw::No);
  // 350 would be a valid place, well right of the object at 100, so it is the fixing that refuses
  // it.
  EXPECT_EQ(scene.LensX, kStartLensX);
}

// The checked answer stays put; the arrow goes to the thing chosen before the
// mark, which a screen reader names as the one in focus.
TEST(KeysOnTheMark, MoveTheThingChosenBeforeOnceTheImageIsShown) {
  SceneState scene;
  scene.Exercise.Prediction = PredictionMark{450, 250};
  KeyboardState keys;
  // Chosen is left at its default, the object, so Right takes ObjectX from 100 to 101.
  keys.PredictionChosen = true;
  keys.MarkVisible = true;
  const KeyOutcome outcome = PressArrow(scene, keys, Arrow::Right, false);
  EXPECT_TRUE(outcome.Handled);
  EXPECT_EQ(scene.ObjectX, SceneState{}.ObjectX + kKeyStep);
  EXPECT_EQ(scene.Exercise.Prediction, (PredictionMark{450, 250})) << "the checked prediction stays put";
}

}  // namespace
}  // namespace vevuvi
