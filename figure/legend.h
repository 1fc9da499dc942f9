#pragma once

#include <string>
#include <vector>

#include "scene/scene_state.h"

namespace vevuvi {

// The caption below a figure, in Catalan, one string per line (UTF-8): the
// lens, then u, v, f and A in the help text's signs, and what kind of image
// it is, or why the figure shows none.
std::vector<std::string> LegendLines(const SceneGeometry& scene, LensType lens);
// The caption of an exercise, which leaves the image to the student: the
// lens, f and u only.
std::vector<std::string> ExerciseLegendLines(const SceneGeometry& scene, LensType lens);

}  // namespace vevuvi
