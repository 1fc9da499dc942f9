#include "interaction/keyboard.h"

#include <array>
#include <optional>

#include "interaction/drag.h"
#include "scene/exercise.h"

namespace vevuvi {

namespace {

struct KeyStop {
  bool Prediction = false;
  Movable Thing = Movable::Object;
};

struct KeyStops {
  std::array<KeyStop, kMovables.size() + 1> Stops{};
  std::size_t Count = 0;
};

KeyStops StopsOf(const SceneState& scene) {
  KeyStops stops;
  for (const Movable movable : kMovables) {
    if (!scene.Exercise.Fixed.Has(movable)) stops.Stops[stops.Count++] = KeyStop{false, movable};
  }
  if (scene.Exercise.ImageHidden) stops.Stops[stops.Count++] = KeyStop{true, Movable::Object};
  return stops;
}

void Choose(KeyboardState& keys, const KeyStop& stop) {
  keys.PredictionChosen = stop.Prediction;
  if (!stop.Prediction) keys.Chosen = stop.Thing;
}

// Where the keys' choice is among the stops; none when it is no stop now,
// fixed or the mark of an image since shown.
std::optional<std::size_t> IndexOf(const KeyboardState& keys, const KeyStops& stops) {
  for (std::size_t i = 0; i < stops.Count; ++i) {
    const KeyStop& stop = stops.Stops[i];
    if (stop.Prediction ? keys.PredictionChosen : !keys.PredictionChosen && keys.Chosen == stop.Thing) return i;
  }
  return std::nullopt;
}

bool OnStop(const KeyboardState& keys, const SceneState& scene) { return IndexOf(keys, StopsOf(scene)).has_value(); }

KeyOutcome MovePrediction(SceneState& scene, Arrow arrow, double step) {
  KeyOutcome outcome{.Handled = true, .Moved = false, .Picture = Redraw::No};
  const bool placed = !scene.Exercise.Prediction;
  const PredictionMark from = placed ? KeyboardStartMark(scene) : *scene.Exercise.Prediction;
  double x = from.X, y = from.Y;
  switch (arrow) {
    case Arrow::Left: x -= step; break;
    case Arrow::Right: x += step; break;
    case Arrow::Up: y -= step; break;
    case Arrow::Down: y += step; break;
  }
  if (placed) scene.Exercise.Prediction = from;
  outcome.Moved = MovePredictionTo(scene, x, y) == Redraw::Yes || placed;
  if (outcome.Moved) {
    outcome.Picture = Redraw::Yes;
    scene.HintVisible = false;
  }
  return outcome;
}

}  // namespace

void EnterByTab(KeyboardState& keys, const SceneState& scene, TabDirection direction) {
  const KeyStops stops = StopsOf(scene);
  if (stops.Count > 0) Choose(keys, stops.Stops[direction == TabDirection::Forward ? 0 : stops.Count - 1]);
  keys.MarkVisible = stops.Count > 0;
}

bool ChooseNext(KeyboardState& keys, const SceneState& scene, TabDirection direction) {
  const KeyStops stops = StopsOf(scene);
  if (stops.Count == 0) return false;
  const std::optional<std::size_t> at = IndexOf(keys, stops);
  // A first Tab shows what the keys act on before it chooses anything else.
  if (!keys.MarkVisible && at) {
    keys.MarkVisible = true;
    return true;
  }
  const bool forward = direction == TabDirection::Forward;
  std::size_t next = 0;
  if (!at) {
    next = forward ? 0 : stops.Count - 1;
  } else {
    if (forward ? *at + 1 >= stops.Count : *at == 0) return false;
    next = forward ? *at + 1 : *at - 1;
  }
  Choose(keys, stops.Stops[next]);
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
  // Once the image is shown the mark is no stop: the keys are back on the
  // thing chosen before it, which a screen reader names as the one in focus.
  if (keys.PredictionChosen && !scene.Exercise.ImageHidden) keys.PredictionChosen = false;
  // A fixed thing takes no key.
  if (!OnStop(keys, scene)) return outcome;
  if (!keys.MarkVisible) {
    keys.MarkVisible = true;
    outcome.Picture = Redraw::Yes;
  }
  if (keys.PredictionChosen) {
    const KeyOutcome moved = MovePrediction(scene, arrow, coarse ? kCoarseKeyStep : kKeyStep);
    if (outcome.Picture == Redraw::Yes) return KeyOutcome{moved.Handled, moved.Moved, Redraw::Yes};
    return moved;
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
