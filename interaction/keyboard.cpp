#include "interaction/keyboard.h"

#include <algorithm>
#include <iterator>

#include "interaction/drag.h"

namespace vevuvi {

void EnterByTab(KeyboardState& keys, TabDirection direction) {
  keys.Chosen = direction == TabDirection::Forward ? kMovables.front() : kMovables.back();
  keys.MarkVisible = true;
}

bool ChooseNext(KeyboardState& keys, TabDirection direction) {
  // A first Tab shows what the keys act on before it chooses anything else.
  if (!keys.MarkVisible) {
    keys.MarkVisible = true;
    return true;
  }
  const auto at = std::find(kMovables.begin(), kMovables.end(), keys.Chosen);
  const auto index = std::distance(kMovables.begin(), at);
  const auto next = direction == TabDirection::Forward ? index + 1 : index - 1;
  if (next < 0 || next >= static_cast<std::ptrdiff_t>(kMovables.size())) return false;
  keys.Chosen = kMovables[static_cast<std::size_t>(next)];
  keys.MarkVisible = true;
  return true;
}

bool ArrowMoves(Movable movable, Arrow arrow) {
  const bool sideways = arrow == Arrow::Left || arrow == Arrow::Right;
  const bool upDown = movable == Movable::ObjectHeight || movable == Movable::Axis;
  return sideways != upDown;
}

KeyOutcome PressArrow(SceneState& scene, KeyboardState& keys, Arrow arrow, bool coarse) {
  KeyOutcome outcome;
  if (!keys.MarkVisible) {
    keys.MarkVisible = true;
    outcome.Picture = Redraw::Yes;
  }
  if (!ArrowMoves(keys.Chosen, arrow)) return outcome;
  outcome.Handled = true;

  // Right and up make the value grow on the screen: x to the right, heights
  // upward, the axis upward (its y shrinks).
  const bool grows = arrow == Arrow::Right || arrow == Arrow::Up;
  const double step = (coarse ? kCoarseKeyStep : kKeyStep) * (grows == (keys.Chosen != Movable::Axis) ? 1 : -1);
  const double before = MovableValue(scene, keys.Chosen);
  if (MoveTo(scene, keys.Chosen, before + step) == Redraw::No) return outcome;
  // Far out a step can be below the value's precision: nothing moves then.
  outcome.Moved = MovableValue(scene, keys.Chosen) != before;
  outcome.Picture = Redraw::Yes;
  scene.HintVisible = false;
  return outcome;
}

Redraw MoveTo(SceneState& scene, Movable movable, double value) {
  // The pointer a drag would have to be at to give the thing this value.
  double x = scene.ObjectX, y = scene.AxisY - scene.ObjectHeight;
  switch (movable) {
    case Movable::Object: x = value; break;
    case Movable::ObjectHeight: y = scene.AxisY - value; break;
    case Movable::Lens: x = value; break;
    case Movable::Focus: x = scene.LensX + value; break;
    case Movable::Axis: y = value; break;
  }
  return DragTo(scene, movable, x, y);
}

Redraw HideKeyboardMark(KeyboardState& keys) {
  if (!keys.MarkVisible) return Redraw::No;
  keys.MarkVisible = false;
  return Redraw::Yes;
}

}  // namespace vevuvi
