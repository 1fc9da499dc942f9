#include "figure/legend.h"

#include <variant>

#include "scene/catalan_text.h"
#include "scene/measures.h"
#include "scene/number_text.h"

namespace vevuvi {

namespace {

// A magnification as the caption writes it: as any number, unless it is so
// small that two decimals would read "0" beside the word "invertida".
constexpr NumberStyle kMagnification{.ExponentWhenTiny = true};

std::string whyNoImage(NoImage reason) {
  return (ImageOutOfSight(reason) ? "La imatge queda fora de la figura: " : "Sense imatge: ") +
         std::string(NoImageReason(reason));
}

// What an exercise gives: the lens and its f, then u.
std::vector<std::string> givenLines(const SceneMeasures& m, LensType lens) {
  const std::string kind = lens == LensType::Convergent ? "Lent convergent" : "Lent divergent";
  return {kind + ", f = " + CatalanNumber(m.FocalLength) + " px", "u = " + CatalanNumber(m.ObjectDistance) + " px"};
}

}  // namespace

std::vector<std::string> ExerciseLegendLines(const SceneGeometry& scene, LensType lens) {
  return givenLines(MeasureScene(scene, lens, SignConvention::Help), lens);
}

std::vector<std::string> LegendLines(const SceneGeometry& scene, LensType lens) {
  const SceneMeasures m = MeasureScene(scene, lens, SignConvention::Help);
  std::vector<std::string> lines = givenLines(m, lens);
  if (const auto* reason = std::get_if<NoImage>(&m.Image)) {
    lines.push_back(whyNoImage(*reason));
    return lines;
  }
  const ImageMeasures& image = std::get<ImageMeasures>(m.Image);
  lines.back() += ", v = " + CatalanNumber(image.Distance) +
                  " px, A = " + PeopleNumber(image.Magnification, kMagnification);
  lines.push_back("Imatge " + ImageNature(image, NatureWords::Listed));
  return lines;
}

}  // namespace vevuvi
