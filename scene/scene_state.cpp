#include "scene/scene_state.h"

namespace vevuvi {

void ResetSceneState(SceneState& state) { state = SceneState{}; }

bool AnyDrag(const SceneState& s) {
  return s.DragObjectTip || s.DragObject || s.DragLens || s.DragFocus || s.DragAxis;
}

void EndAllDrags(SceneState& s) {
  s.DragObjectTip = s.DragObject = s.DragLens = s.DragFocus = s.DragAxis = false;
}

bool SatisfiesBounds(const SceneState& state) {
  return state.LensX - state.ObjectX > 1 && state.FocalLength > 0;
}

}  // namespace vevuvi
