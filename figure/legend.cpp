#include "figure/legend.h"

#include <cmath>

#include "scene/exercise.h"
#include "scene/number_text.h"

namespace vevuvi {

LegendNumbers computeLegendNumbers(const SceneState& scene, LensType lens) {
  LegendNumbers numbers;
  numbers.u = scene.LensX - scene.ObjectX;
  numbers.f = scene.FocalLength;
  const ImageOutcome image = ComputeImage(scene, lens);
  if (!image) {
    numbers.missing = *image.Reason();
    return numbers;
  }
  const double v = image->ImageX - scene.LensX;
  numbers.image = LegendNumbers::Image{v, -v / numbers.u};
  return numbers;
}

namespace {

// A magnification as the caption writes it: as any number, unless it is so
// small that two decimals would read "0" beside the word "invertida".
std::string magnificationText(double a) {
  if (a == 0 || std::abs(a) >= 0.005) return CatalanNumber(a);
  std::string text = PrintNumber("%.3e", a);
  text[text.find('.')] = ',';
  return text;
}

const char* whyNoImage(NoImage reason) {
  switch (reason) {
    case NoImage::ObjectAtLens: return "Sense imatge: l'objecte és a la lent";
    case NoImage::ObjectAtFocus: return "Sense imatge: l'objecte és al focus i els raigs surten paral·lels";
    case NoImage::RaysCoincide: return "Sense imatge: l'objecte no té alçada i els dos raigs coincideixen";
    case NoImage::TooFar: return "Sense imatge: cauria massa lluny per dibuixar-la";
    case NoImage::TooTall: return "Sense imatge: seria massa alta per dibuixar-la";
  }
  return "";
}

}  // namespace

std::vector<std::string> exerciseLegendLines(const SceneState& scene, LensType lens) {
  const std::string kind = lens == LensType::Convergent ? "Lent convergent" : "Lent divergent";
  return {kind + ", f = " + CatalanNumber(scene.FocalLength) + " px",
          "u = " + CatalanNumber(scene.LensX - scene.ObjectX) + " px"};
}

namespace {

std::vector<std::string> sceneLegendLines(const SceneState& scene, LensType lens) {
  const LegendNumbers n = computeLegendNumbers(scene, lens);
  std::vector<std::string> lines = exerciseLegendLines(scene, lens);
  if (!n.image) {
    lines.push_back(whyNoImage(n.missing));
    return lines;
  }
  const LegendNumbers::Image& found = *n.image;
  lines.back() += ", v = " + CatalanNumber(found.v) + " px, A = " + magnificationText(found.a);
  std::string image = found.v > 0 ? "Imatge real" : "Imatge virtual";
  if (scene.ObjectHeight == 0) {
    // A point on the axis is neither upright nor inverted, nor of a size.
    lines.push_back(image + ", sense alçada, com l'objecte");
    return lines;
  }
  if (found.a < 0) image += ", invertida";
  else if (found.a > 0) image += ", dreta";
  // Compared as the caption prints A, so that "A = 1" never reads smaller.
  const double hundredths = std::round(std::abs(found.a) * 100);
  if (hundredths > 100) image += ", més gran que l'objecte";
  else if (hundredths < 100) image += ", més petita que l'objecte";
  else image += ", de la mateixa mida";
  lines.push_back(image);
  return lines;
}

}  // namespace

std::vector<std::string> legendLines(const SceneState& scene, LensType lens) {
  std::vector<std::string> lines = sceneLegendLines(scene, lens);
  // A student's prediction, checked against the image drawn above.
  if (CheckPrediction(scene, lens).Distance) lines.push_back(PredictionCheckText(scene, lens));
  return lines;
}

}  // namespace vevuvi
