#include "figure/legend.h"

#include <cmath>
#include <cstdio>

#include "scene/image.h"

namespace vevuvi {

LegendNumbers ComputeLegendNumbers(const SceneState& scene, LensType lens) {
  LegendNumbers numbers;
  numbers.U = scene.LensX - scene.ObjectX;
  numbers.F = scene.FocalLength;
  if (const auto image = ComputeImage(scene, lens)) {
    numbers.HasImage = true;
    numbers.Found.V = image->ImageX - scene.LensX;
    numbers.Found.A = -numbers.Found.V / numbers.U;
    return numbers;
  }
  // ComputeImage says only that there is none; the caption says why, from
  // the same conditions it tests.
  if (lens == LensType::Convergent && numbers.U == numbers.F) {
    numbers.Missing = LegendNumbers::NoImage::ObjectAtFocus;
  } else if (lens == LensType::Divergent && scene.ObjectHeight == 0) {
    numbers.Missing = LegendNumbers::NoImage::ZeroHeight;
  } else {
    numbers.Missing = LegendNumbers::NoImage::TooFar;
  }
  return numbers;
}

std::vector<std::string> LegendLines(const SceneState& scene, LensType lens) {
  const LegendNumbers n = ComputeLegendNumbers(scene, lens);
  const std::string kind = lens == LensType::Convergent ? "Lent convergent" : "Lent divergent";
  std::vector<std::string> lines;
  lines.push_back(kind + ", f = " + CatalanNumber(n.F) + " px");
  if (!n.HasImage) {
    lines.push_back("u = " + CatalanNumber(n.U) + " px");
    switch (n.Missing) {
      case LegendNumbers::NoImage::ObjectAtFocus:
        lines.push_back("Sense imatge: l'objecte és al focus i els raigs surten paral·lels");
        break;
      case LegendNumbers::NoImage::ZeroHeight:
        lines.push_back("Sense imatge: l'objecte no té alçada i els dos raigs coincideixen");
        break;
      case LegendNumbers::NoImage::TooFar:
        lines.push_back("Sense imatge: cauria massa lluny per dibuixar-la");
        break;
    }
    return lines;
  }
  lines.push_back("u = " + CatalanNumber(n.U) + " px, v = " + CatalanNumber(n.Found.V) +
                  " px, A = " + CatalanNumber(n.Found.A));
  const bool real = n.Found.V > 0;
  std::string image = real ? "Imatge real" : "Imatge virtual";
  if (n.Found.A < 0) image += ", invertida";
  else if (n.Found.A > 0) image += ", dreta";
  // Compared as the caption prints A, so that "A = 1" never reads smaller.
  const double hundredths = std::round(std::abs(n.Found.A) * 100);
  if (hundredths > 100) image += ", més gran que l'objecte";
  else if (hundredths < 100) image += ", més petita que l'objecte";
  else image += ", de la mateixa mida";
  lines.push_back(image);
  return lines;
}

}  // namespace vevuvi
