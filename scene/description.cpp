#include "scene/description.h"

#include <cmath>
#include <variant>

#include "scene/exercise.h"
#include "scene/measures.h"
#include "scene/number_text.h"

namespace vevuvi {

std::string CatalanDecimal(double value) { return PeopleNumber(value, NumberStyle{.Decimals = 1}); }

std::string Pixels(double value) {
  const std::string number = CatalanDecimal(value);
  return number + (number == "1" || number == "-1" ? " píxel" : " píxels");
}

namespace {

// Why the picture shows no image, without a full stop.
std::string NoImageWords(NoImage reason) {
  return (ImageOutOfSight(reason) ? "No hi ha imatge a la vista: " : "No hi ha imatge: ") +
         std::string(NoImageReason(reason));
}

}  // namespace

std::string NoImageSentence(NoImage reason) { return NoImageWords(reason) + "."; }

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

// The image's nature, or why the picture shows none, without a full stop.
std::string NatureText(const SceneMeasures& m) {
  if (const auto* reason = std::get_if<NoImage>(&m.Image)) return NoImageWords(*reason);
  return "Imatge " + ImageNature(std::get<ImageMeasures>(m.Image), NatureWords::Spoken);
}

// Where the image is and what it is like, or why the picture shows none.
std::string ImageSentence(const SceneMeasures& m) {
  const auto* image = std::get_if<ImageMeasures>(&m.Image);
  if (!image) return NoImageSentence(std::get<NoImage>(m.Image));
  const double v = image->Distance;
  return NatureText(m) + ", a " + Pixels(std::abs(v)) + (v > 0 ? " a la dreta" : " a l'esquerra") + " de la lent.";
}

}  // namespace

std::string ImageNatureSentence(const SceneGeometry& s, LensType lens) {
  return NatureText(MeasureScene(s, lens, SignConvention::Help)) + ".";
}

std::string LensWords(LensType lens) { return lens == LensType::Convergent ? "Lent convergent" : "Lent divergent"; }

std::string GridSentence(bool shown) { return shown ? "Es veu la trama." : "No es veu la trama."; }

std::string RaysSentence(bool shown) { return shown ? "Es veuen els feixos de llum." : "No es veuen els feixos de llum."; }

std::string MeasuresSentence(bool shown) { return shown ? "Es mostren les mesures." : "No es mostren les mesures."; }

std::string ConventionSentence(bool cartesian) {
  return cartesian ? "Conveni cartesià: s, s′, f′ i β." : "Conveni de l'ajuda: u, v, f i A.";
}

std::string ImageHiddenSentence(bool hidden) { return hidden ? "La imatge és amagada." : "Es veu la imatge."; }

std::string PredictionPlaceText(const SceneState& scene) {
  const auto& mark = scene.Exercise.Prediction;
  return mark ? "a x " + CatalanDecimal(mark->X) + ", y " + CatalanDecimal(mark->Y) : "sense marcar";
}

std::optional<std::string> ExerciseNews(const ExerciseState& before, const SceneState& now, LensType lens) {
  const ExerciseState& exercise = now.Exercise;
  if (exercise.ImageHidden && !before.ImageHidden) return ImageHiddenSentence(true);
  if (!exercise.ImageHidden && before.ImageHidden) {
    std::string news = ImageNatureSentence(now, lens);
    if (CheckPrediction(now, lens).Distance) news += " " + PredictionCheckText(now, lens) + ".";
    return news;
  }
  if (exercise.Prediction && exercise.Prediction != before.Prediction) {
    return std::string(kPredictionName) + " " + PredictionPlaceText(now);
  }
  return std::nullopt;
}

std::string SceneSummary(const SceneState& s, const Switches& switches) {
  std::string text = LensWords(switches.Lens);
  const SceneMeasures m = MeasureScene(s, switches.Lens, SignConvention::Help);
  text += ", distància focal " + Pixels(m.FocalLength) + ". ";
  text += "Objecte a " + Pixels(m.ObjectDistance) + " de la lent, " + HeightWords(m.ObjectHeight) + ". ";
  const ExerciseState& exercise = s.Exercise;
  const auto& mark = exercise.Prediction;
  if (exercise.ImageHidden) {
    // The student is to predict it: nothing of the image may be told.
    text += ImageHiddenSentence(true) + " ";
    text += mark ? std::string(kPredictionName) + " " + PredictionPlaceText(s) + ". "
                 : "Marca on creus que serà la punta de la imatge. ";
  } else {
    text += ImageSentence(m) + " ";
    // Without an image its sentence has already said why.
    if (CheckPrediction(s, switches.Lens).Distance) text += PredictionCheckText(s, switches.Lens) + ". ";
  }
  text += GridSentence(switches.ShowGrid) + " " + RaysSentence(switches.ShowRays && !exercise.ImageHidden);
  return text;
}

}  // namespace vevuvi
