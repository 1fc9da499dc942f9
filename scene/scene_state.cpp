#include "scene/scene_state.h"

#include <cmath>

namespace vevuvi {

void ResetSceneState(SceneState& state) { state = SceneState{}; }

void SetGeometry(SceneState& state, const SceneGeometry& geometry, const ExerciseState& exercise) {
  ResetSceneState(state);
  static_cast<SceneGeometry&>(state) = geometry;
  state.Exercise = exercise;
}

bool AnyDrag(const SceneState& s) {
  return s.DragObjectTip || s.DragObject || s.DragLens || s.DragFocus || s.DragAxis || s.DragPrediction;
}

void EndAllDrags(SceneState& s) {
  s.DragObjectTip = s.DragObject = s.DragLens = s.DragFocus = s.DragAxis = s.DragPrediction = false;
}

std::optional<BrokenBound> CheckBounds(const SceneGeometry& state) {
  if (!(state.FocalLength > 0)) return BrokenBound::FocalLengthNotPositive;
  // Finite values can still lie so far apart that their distance is not.
  const double distance = state.LensX - state.ObjectX;
  if (std::isinf(distance)) return BrokenBound::ObjectTooFarFromLens;
  if (!(distance > 1)) return BrokenBound::ObjectNotLeftOfLens;
  return std::nullopt;
}

}  // namespace vevuvi
