#pragma once

#include <cstdint>

#include "scene/scene_state.h"

namespace vevuvi::test {

// A scene's geometry, the start-up values where a case names no other, so
// that a table row says only what it changes: {.LensX = 400}.
struct Geometry {
  double AxisY = 175, LensX = 300, ObjectX = 100, ObjectHeight = 50, FocalLength = 100;
};

// The scene of `geometry`, with no drag on and no hint.
inline SceneState SceneOf(const Geometry& geometry) {
  SceneState scene;
  scene.AxisY = geometry.AxisY;
  scene.LensX = geometry.LensX;
  scene.ObjectX = geometry.ObjectX;
  scene.ObjectHeight = geometry.ObjectHeight;
  scene.FocalLength = geometry.FocalLength;
  return scene;
}

// `scene` with the hover hint shown at (x, y).
inline SceneState WithHint(SceneState scene, double x, std::int16_t y) {
  scene.HintVisible = true;
  scene.HintX = x;
  scene.HintY = y;
  return scene;
}

}  // namespace vevuvi::test
