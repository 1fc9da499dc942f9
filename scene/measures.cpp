#include "scene/measures.h"

#include <cmath>

#include "scene/number_text.h"

namespace vevuvi {

namespace {

// The thin-lens equation solved for v, 1/u + 1/v = ±1/f, in the order that
// neither loses digits near the focus (u − f is exact there) nor overflows
// where u·f would while v itself is an ordinary number.
double ImageDistance(double u, double f, LensType lens) {
  return lens == LensType::Convergent ? (u / (u - f)) * f : -(u / (u + f)) * f;
}

ImageSize SizeOf(double magnification) {
  const double hundredths = std::round(std::abs(magnification) * 100);
  return hundredths > 100 ? ImageSize::Larger : hundredths < 100 ? ImageSize::Smaller : ImageSize::Same;
}

}  // namespace

SceneMeasures MeasureScene(const SceneGeometry& scene, LensType lens, SignConvention convention) {
  const double u = scene.LensX - scene.ObjectX;
  const double f = scene.FocalLength;
  const double y = scene.ObjectHeight;
  SceneMeasures measures;
  measures.Convention = convention;
  const bool cartesian = convention == SignConvention::Cartesian;
  measures.ObjectDistance = cartesian ? -u : u;
  measures.FocalLength = cartesian && lens == LensType::Divergent ? -f : f;
  measures.ObjectHeight = y;

  const ImageOutcome drawn = ComputeImage(scene, lens);
  if (const auto reason = drawn.Reason()) {
    measures.Image = *reason;
    return measures;
  }
  ImageMeasures image;
  image.Distance = ImageDistance(u, f, lens);
  image.Magnification = -image.Distance / u;
  image.Height = image.Magnification * y;
  // The drawing solves the same equation another way; at the edge of the
  // double's range the two could part, and a line must never read "inf px".
  if (!std::isfinite(image.Distance) || !std::isfinite(image.Magnification)) {
    measures.Image = NoImage::TooFar;
    return measures;
  }
  if (!std::isfinite(image.Height)) {
    measures.Image = NoImage::TooTall;
    return measures;
  }
  // As the drawing decides it, from u and f: an object inside the focal
  // length of a converging lens, or any object before a diverging one.
  image.Kind = lens == LensType::Convergent && u >= f ? ImageKind::Real : ImageKind::Virtual;
  image.Orientation = y == 0                               ? ImageOrientation::Flat
                      : std::signbit(image.Magnification) ? ImageOrientation::Inverted
                                                           : ImageOrientation::Upright;
  image.Size = SizeOf(image.Magnification);
  measures.Image = image;
  return measures;
}

std::string ImageNature(const ImageMeasures& image, NatureWords words) {
  const bool listed = words == NatureWords::Listed;
  std::string text = image.Kind == ImageKind::Real ? "real" : "virtual";
  if (image.Orientation == ImageOrientation::Flat) {
    return text + (listed ? ", sense alçada, com l'objecte" : " i sense alçada");
  }
  text += image.Orientation == ImageOrientation::Inverted ? ", invertida" : ", dreta";
  text += listed ? ", " : " i ";
  switch (image.Size) {
    case ImageSize::Larger: return text + (listed ? "més gran que l'objecte" : "més gran");
    case ImageSize::Smaller: return text + (listed ? "més petita que l'objecte" : "més petita");
    case ImageSize::Same: return text + "de la mateixa mida";
  }
  return text;
}

bool ImageOutOfSight(NoImage reason) { return reason == NoImage::TooFar || reason == NoImage::TooTall; }

std::string_view NoImageReason(NoImage reason) {
  switch (reason) {
    case NoImage::ObjectAtLens: return "l'objecte és a la lent";
    case NoImage::ObjectAtFocus: return "l'objecte és al focus i els raigs surten paral·lels";
    case NoImage::RaysCoincide: return "l'objecte no té alçada i els dos raigs coincideixen";
    case NoImage::TooFar: return "cauria massa lluny per dibuixar-la";
    case NoImage::TooTall: return "seria massa alta per dibuixar-la";
  }
  return {};
}

namespace {

constexpr NumberStyle kLength{.Decimals = 1, .TrueMinus = true};
constexpr NumberStyle kRatio{.Decimals = 2, .KeepZeros = true, .TrueMinus = true, .ExponentWhenTiny = true};
constexpr std::string_view kGap = "   ";

std::string Length(std::string_view name, double value) {
  return std::string(name) + " = " + PeopleNumber(value, kLength) + " px";
}

}  // namespace

std::string MeasuresLine(const SceneMeasures& m, MeasuresShown shown) {
  const bool help = m.Convention == SignConvention::Help;
  const std::string object = Length(help ? "u" : "s", m.ObjectDistance);
  const std::string focal = Length(help ? "f" : "f′", m.FocalLength);
  const std::string gap(kGap);
  if (shown == MeasuresShown::GivenOnly) return object + gap + focal;
  if (const auto* reason = std::get_if<NoImage>(&m.Image)) {
    return object + gap + focal + gap + (ImageOutOfSight(*reason) ? "imatge fora de la vista: " : "sense imatge: ") +
           std::string(NoImageReason(*reason));
  }
  const ImageMeasures& image = std::get<ImageMeasures>(m.Image);
  const std::string distance = Length(help ? "v" : "s′", image.Distance);
  const std::string ratio = std::string(help ? "A" : "β") + " = " + PeopleNumber(image.Magnification, kRatio);
  const std::string last = help ? ImageNature(image, NatureWords::Listed) : Length("y′", image.Height);
  return object + gap + distance + gap + focal + gap + ratio + gap + last;
}

}  // namespace vevuvi
