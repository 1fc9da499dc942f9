#pragma once

#include <cstdint>
#include <ostream>

#include "scene/scene_state.h"

namespace vevuvi::test {

// A scene's geometry, the start-up values where a case names no other, so
// that a table row says only what it changes: {.LensX = 400}.
struct Geometry {
  double AxisY = 175, LensX = 300, ObjectX = 100, ObjectHeight = 50, FocalLength = 100;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

inline void PrintTo(const Geometry& g, std::ostream* out) {
  *out << "{axis " << g.AxisY << ", lens " << g.LensX << ", object " << g.ObjectX << ", height " << g.ObjectHeight
       << ", f " << g.FocalLength << "}";
}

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

// The geometry of `scene`.
inline Geometry GeometryOf(const SceneState& scene) {
  return {scene.AxisY, scene.LensX, scene.ObjectX, scene.ObjectHeight, scene.FocalLength};
}

// `scene` with the hover hint shown at (x, y).
inline SceneState WithHint(SceneState scene, double x, std::int16_t y) {
  scene.HintVisible = true;
  scene.HintX = x;
  scene.HintY = y;
  return scene;
}

}  // namespace vevuvi::test
