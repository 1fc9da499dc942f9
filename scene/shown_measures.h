#pragma once

#include <string>

#include "scene/measures.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The measures as the switches ask for them: in the Cartesian convention or
// the help text's. Every front end shows the same numbers through these.
SignConvention ConventionOf(const Switches& switches);
SceneMeasures ShownMeasures(const SceneGeometry& scene, const Switches& switches);
std::string ShownMeasuresLine(const SceneGeometry& scene, const Switches& switches,
                              MeasuresShown shown = MeasuresShown::All);

}  // namespace vevuvi
