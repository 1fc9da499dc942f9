#include "scene/description.h"

#include <cmath>
#include <cstdio>

#include "scene/exercise.h"

namespace vevuvi {

std::string CatalanDecimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text = buffer;
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) {
    text.resize(text.size() - 2);
  } else if (const auto point = text.find('.'); point != std::string::npos) {
    text[point] = ',';
  }
  if (text == "-0") return "0";
  return text;
}

std::string Pixels(double value) {
  const std::string number = CatalanDecimal(value);
  return number + (number == "1" || number == "-1" ? " píxel" : " píxels");
}

std::string NoImageSentence(NoImage reason) {
  switch (reason) {
    case NoImage::ObjectAtLens: return "No hi ha imatge: l'objecte és a la lent.";
    case NoImage::ObjectAtFocus: return "No hi ha imatge: l'objecte és al focus i els raigs surten paral·lels.";
    case NoImage::RaysCoincide: return "No hi ha imatge: l'objecte no té alçada i els dos raigs coincideixen.";
    case NoImage::TooFar: return "No hi ha imatge a la vista: cauria massa lluny de la lent.";
    case NoImage::TooTall: return "No hi ha imatge a la vista: seria massa alta per dibuixar-la.";
  }
  return {};
}

std::string_view MovableName(Movable movable) {
  switch (movable) {
    case Movable::Object: return "Objecte";
    case Movable::ObjectHeight: return "Alçada de l'objecte";
    case Movable::Lens: return "Lent";
    case Movable::Focus: return "Focus";
    case Movable::Axis: return "Eix òptic";
  }
  return {};
}

namespace {

double ObjectDistance(const SceneState& s) { return s.LensX - s.ObjectX; }

std::string HeightWords(double height) {
  if (height == 0) return "d'alçada nul·la";
  if (height < 0) return "invertit, de " + Pixels(-height) + " d'alçada";
  return "de " + Pixels(height) + " d'alçada";
}

}  // namespace

std::string MovableValueText(const SceneState& s, Movable movable) {
  switch (movable) {
    case Movable::Object: return "a " + Pixels(ObjectDistance(s)) + " de la lent";
    case Movable::ObjectHeight: return HeightWords(s.ObjectHeight);
    case Movable::Lens: return "a " + Pixels(ObjectDistance(s)) + " de l'objecte";
    case Movable::Focus: return "distància focal " + Pixels(s.FocalLength);
    case Movable::Axis:
      if (s.AxisY < 0) return Pixels(-s.AxisY) + " per sobre de la vora de dalt";
      return "a " + Pixels(s.AxisY) + " de la vora de dalt";
  }
  return {};
}

namespace {

// The image in the help text's sign convention: v from the lens, positive to
// its right (real), and the lateral magnification A = -v/u; or why there is
// none, as the optics say.
std::string ImageSentence(const SceneState& s, LensType lens) {
  const ImageOutcome image = ComputeImage(s, lens);
  if (const std::optional<NoImage> reason = image.Reason()) return NoImageSentence(*reason);
  const double v = image->ImageX - s.LensX;
  const double magnification = -v / ObjectDistance(s);
  std::string text = v > 0 ? "Imatge real, " : "Imatge virtual, ";
  text += magnification < 0 ? "invertida i " : "dreta i ";
  // Compared at the precision of the help text's A, so that an image that
  // reads as large as the object is never called smaller.
  const double hundredths = std::round(std::abs(magnification) * 100);
  text += hundredths > 100 ? "més gran" : hundredths < 100 ? "més petita" : "de la mateixa mida";
  text += ", a " + Pixels(std::abs(v)) + (v > 0 ? " a la dreta" : " a l'esquerra") + " de la lent.";
  return text;
}

}  // namespace

std::string SceneSummary(const SceneState& s, const Switches& switches) {
  std::string text = switches.Lens == LensType::Convergent ? "Lent convergent" : "Lent divergent";
  text += ", distància focal " + Pixels(s.FocalLength) + ". ";
  text += "Objecte a " + Pixels(ObjectDistance(s)) + " de la lent, " + HeightWords(s.ObjectHeight) + ". ";
  const ExerciseState& exercise = s.Exercise;
  const auto& mark = exercise.Prediction;
  if (exercise.ImageHidden) {
    // The student is to predict it: nothing of the image may be told.
    text += "La imatge és amagada. ";
    text += mark ? "Predicció a x " + CatalanDecimal(mark->X) + ", y " + CatalanDecimal(mark->Y) + ". "
                 : "Marca on creus que serà la punta de la imatge. ";
  } else {
    text += ImageSentence(s, switches.Lens) + " ";
    // Without an image its sentence has already said why.
    if (CheckPrediction(s, switches.Lens).Distance) text += PredictionCheckText(s, switches.Lens) + ". ";
  }
  text += switches.ShowGrid ? "Es veu la trama. " : "No es veu la trama. ";
  const bool rays = switches.ShowRays && !exercise.ImageHidden;
  text += rays ? "Es veuen els feixos de llum." : "No es veuen els feixos de llum.";
  return text;
}

}  // namespace vevuvi
