// Long seeded sequences of presses, moves and releases with any button,
// inside the window and far outside it, Tab and arrow keys, with the menus'
// switches and paint requests in between, through the mouse and keyboard
// logic and the whole scene drawing.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "support/case_name.h"
#include "support/event_driver.h"

namespace vevuvi {
namespace {

using test::PrintTo;

using test::SceneDriver;
using test::Step;

struct FuzzCase {
  const char* name;
  unsigned seed;
  double farAway;   // how often a coordinate is far outside the window
  double farRange;  // pixels
  // How often each kind of step comes, in the order of Step::Kind: press,
  // move, release, the three switches, a paint request, a leave, Tab, an
  // arrow key, "Amaga la imatge". Mostly moves.
  std::array<double, test::kStepKinds> kinds = {12, 50, 12, 1, 1, 1, 3, 2, 2, 10, 0};
  // An exercise's fixed things; with "Amaga la imatge" among the steps, the
  // mark is placed, dragged and stepped too.
  std::vector<Movable> fixed = {};
};

class EventFuzz : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(EventFuzz, EveryInvariantHoldsAfterEveryStep) {
  const FuzzCase& c = GetParam();
  std::mt19937_64 random(c.seed);
  std::discrete_distribution<int> kind(c.kinds.begin(), c.kinds.end());
  std::uniform_real_distribution<double> near(-40, 700), far(-c.farRange, c.farRange);
  std::bernoulli_distribution outside(c.farAway), onGrid(0.3);
  // A third of the positions land on whole or half pixels, where the strict
  // band and drag tests meet their edges.
  const auto position = [&] {
    const double v = outside(random) ? far(random) : near(random);
    return onGrid(random) ? std::round(v * 2) / 2 : v;
  };

  SceneDriver driver;
  FixedSet fixed;
  for (const Movable m : c.fixed) fixed.Add(m);
  driver.StartExercise(fixed);
  // Half the presses aim at an element, as a user's do.
  std::uniform_int_distribution<int> element(0, 4);
  std::uniform_real_distribution<double> jitter(-6, 6);
  const auto aimed = [&](Step step) {
    const SceneState& s = driver.scene;
    switch (element(random)) {
      case 0: step.x = s.ObjectX + jitter(random); step.y = s.AxisY - s.ObjectHeight + jitter(random); break;
      case 1: step.x = s.ObjectX + jitter(random); break;
      case 2: step.x = s.LensX + jitter(random); break;
      case 3: step.x = s.LensX + s.FocalLength + jitter(random); break;
      default: step.y = s.AxisY + jitter(random); break;
    }
    return step;
  };
  std::bernoulli_distribution aim(0.5);

  constexpr long kSteps = 300000;
  for (long i = 0; i < kSteps; ++i) {
    Step step{static_cast<Step::Kind>(kind(random)), position(), position()};
    if (step.kind == Step::Press && aim(random)) step = aimed(step);
    if (const auto broken = driver.Apply(step)) {
      FAIL() << *broken << " at step " << i << " (kind " << step.kind << ", " << step.x << ", " << step.y << ")";
    }
  }
  // The sequences really dragged every element and drew the scene along.
  const char* const modes[] = {"tip", "object", "lens", "focus", "axis"};
  if (c.kinds[Step::Move] > 0) {
    // The drag modes in move order: tip, object, lens, focus, axis.
    constexpr Movable kModeThings[] = {Movable::ObjectHeight, Movable::Object, Movable::Lens, Movable::Focus,
                                       Movable::Axis};
    for (int mode = 0; mode < 5; ++mode) {
      if (fixed.Has(kModeThings[mode])) EXPECT_EQ(driver.acceptedDrags[mode], 0) << "fixed " << modes[mode];
      else EXPECT_GT(driver.acceptedDrags[mode], 100) << "accepted " << modes[mode] << " drags";
    }
  }
  if (c.kinds[Step::ArrowKey] > 0) {
    for (int mode = 0; mode < 5; ++mode) {
      if (fixed.Has(kMovables[static_cast<std::size_t>(mode)])) EXPECT_EQ(driver.acceptedKeys[mode], 0);
      else EXPECT_GT(driver.acceptedKeys[mode], 100) << "accepted keys for the movable at " << mode;
    }
  }
  if (c.kinds[Step::ToggleImage] > 0) {
    EXPECT_GT(driver.markMoves, 100) << "the mark was dragged";
    EXPECT_GT(driver.markKeys, 100) << "the mark was stepped by the keys";
  }
  EXPECT_GT(driver.redraws, kSteps / 10);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, EventFuzz,
    ::testing::Values(FuzzCase{"inside_the_window", 1, 0.0, 0}, FuzzCase{"now_and_then_far_away", 2, 0.05, 1e7},
                      FuzzCase{"often_far_away", 3, 0.5, 1e7}, FuzzCase{"just_outside", 4, 0.3, 2000},
                      // Only the mouse: no switch and no paint request in between.
                      FuzzCase{"mouse_alone", 4711, 0.1, 1e7, {1, 8, 1, 0, 0, 0, 0, 1}},
                      // Only the keyboard and the menus: the keys alone against every bound.
                      FuzzCase{"keys_alone", 5, 0.1, 1e7, {0, 0, 0, 1, 1, 1, 1, 0, 3, 30}},
                      // An exercise with the lens and the axis fixed, the image hidden and shown.
                      FuzzCase{"exercise_with_fixed_lens_and_axis", 6, 0.05, 1e6,
                               {12, 50, 12, 1, 1, 1, 3, 2, 3, 10, 1}, {Movable::Lens, Movable::Axis}}),
    test::CaseName());

}  // namespace
}  // namespace vevuvi
