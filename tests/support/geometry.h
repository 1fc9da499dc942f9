#pragma once

#include <ostream>

#include "scene/scene_state.h"

namespace vevuvi::testing {

// The five numbers of a scene's geometry, start-up values unless a case says
// otherwise, so that a table row names only what it changes.
struct Geometry {
  double AxisY = kStartAxisY, LensX = kStartLensX, ObjectX = kStartObjectX, ObjectHeight = kStartObjectHeight,
         FocalLength = kStartFocalLength;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << "{axis " << g.AxisY << ", lens " << g.LensX << ", object " << g.ObjectX << ", height "
             << g.ObjectHeight << ", f " << g.FocalLength << "}";
}

inline SceneState SceneOf(const Geometry& g) {
  SceneState s;
  s.AxisY = g.AxisY;
  s.LensX = g.LensX;
  s.ObjectX = g.ObjectX;
  s.ObjectHeight = g.ObjectHeight;
  s.FocalLength = g.FocalLength;
  return s;
}

inline Geometry GeometryOf(const SceneState& s) {
  return {s.AxisY, s.LensX, s.ObjectX, s.ObjectHeight, s.FocalLength};
}

}  // namespace vevuvi::testing
