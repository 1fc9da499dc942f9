#include "scene/shown_measures.h"

namespace vevuvi {

SignConvention ConventionOf(const Switches& switches) {
  return switches.Cartesian ? SignConvention::Cartesian : SignConvention::Help;
}

SceneMeasures ShownMeasures(const SceneGeometry& scene, const Switches& switches) {
  return MeasureScene(scene, switches.Lens, ConventionOf(switches));
}

std::string ShownMeasuresLine(const SceneGeometry& scene, const Switches& switches, MeasuresShown shown) {
  return MeasuresLine(ShownMeasures(scene, switches), shown);
}

}  // namespace vevuvi
