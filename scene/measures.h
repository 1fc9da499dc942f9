#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "scene/image.h"
#include "scene/scene_state.h"

namespace vevuvi {

// Which signs the numbers of a scene carry.
// Help: the help text's u, v, f and A = −v/u: u > 0 for the object on the
// left of the lens, v > 0 for an image on its right (real), f the focal
// length as the screen shows it, positive for both lens types.
// Cartesian: distances from the lens, positive in the direction of the light
// (to the right): s, s′, f′ (negative for a diverging lens), β = s′/s, and
// the heights y, y′ positive upward; 1/s′ − 1/s = 1/f′.
enum class SignConvention { Help, Cartesian };

enum class ImageKind { Real, Virtual };
// Compared with the object. Flat: the object has no height, and its image is
// a point on the axis as it is.
enum class ImageOrientation { Upright, Inverted, Flat };
// Compared as the magnification is written, to two decimals, so that an
// image that reads "A = −1,00" is never called smaller.
enum class ImageSize { Larger, Smaller, Same };

// The image the lens forms, in the thin-lens values of the geometry (not
// the drawn pixels).
struct ImageMeasures {
  double Distance = 0;       // v or s′ (the same number): from the lens, positive to its right
  double Height = 0;         // y′, positive upward, in both conventions
  double Magnification = 0;  // A = −v/u or β = s′/s (the same number): y′/y
  ImageKind Kind = ImageKind::Real;
  ImageOrientation Orientation = ImageOrientation::Inverted;
  ImageSize Size = ImageSize::Same;
};

// The numbers of a scene in one convention. The image is there exactly when
// ComputeImage draws one; otherwise the reason it gives stands in its place.
struct SceneMeasures {
  SignConvention Convention = SignConvention::Help;
  double ObjectDistance = 0;  // u (positive) or s (negative): the object left of the lens
  double FocalLength = 0;     // f (positive) or f′ (negative for a diverging lens)
  double ObjectHeight = 0;    // y, positive upward
  std::variant<ImageMeasures, NoImage> Image = NoImage::ObjectAtLens;
};

SceneMeasures MeasureScene(const SceneGeometry& scene, LensType lens, SignConvention convention);

// What a line of measures shows. GivenOnly: what an exercise gives the
// student, the focal length and the object's distance, never the image.
enum class MeasuresShown { All, GivenOnly };

// One line for people, the numbers three spaces apart:
// "u = 200 px   v = 200 px   f = 100 px   A = −1,00   real, invertida, de la mateixa mida"
// "s = −200 px   s′ = 200 px   f′ = 100 px   β = −1,00   y′ = −50 px"
// and where there is no image, its reason in place of the image's numbers:
// "u = 100 px   f = 100 px   sense imatge: l'objecte és al focus i els raigs surten paral·lels".
// Lengths to one decimal at most, magnifications to two, a decimal comma and
// the typeset minus.
std::string MeasuresLine(const SceneMeasures& measures, MeasuresShown shown = MeasuresShown::All);

// How the words of an image's nature are joined.
// Listed: "real, invertida, més gran que l'objecte", "real, sense alçada, com l'objecte".
// Spoken, for a sentence that goes on: "real, invertida i més gran", "real i sense alçada".
enum class NatureWords { Listed, Spoken };
std::string ImageNature(const ImageMeasures& image, NatureWords words);

// Whether the lens does form the image but it cannot be drawn: too far or
// too tall for the picture's numbers.
bool ImageOutOfSight(NoImage reason);
// Why there is no image, in words without a capital or a full stop:
// "l'objecte és al focus i els raigs surten paral·lels".
std::string_view NoImageReason(NoImage reason);

}  // namespace vevuvi
