#include "scene/scene_state.h"

namespace vevuvi {

void ResetSceneState(SceneState& state) {
  state.AxisY = kStartAxisY;
  state.LensX = kStartLensX;
  state.ObjectX = kStartObjectX;
  state.ObjectHeight = kStartObjectHeight;
  state.FocalLength = kStartFocalLength;

  state.DragObject = false;
  state.DragLens = false;
  state.DragFocus = false;
  state.DragObjectTip = false;
  state.DragAxis = false;

  state.HintVisible = false;
  state.HintX = 0;
  state.HintY = 0;
}

bool SatisfiesBounds(const SceneState& state) {
  return state.LensX - state.ObjectX > 1 && state.FocalLength > 0;
}

}  // namespace vevuvi
