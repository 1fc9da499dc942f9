/*
 * Compares the student's mark with the tip of the computed image and words the result in Catalan.
 * The check yields either a distance or a reason for its absence, and the text is built from that
 * alone. New marks pass through one clamp, so they stay inside the square area.
 */
#include "scene/exercise.h"

#include <algorithm>
#include <cmath>

#include "scene/description.h"

namespace vevuvi {

PredictionCheck CheckPrediction(const SceneState& scene, LensType lens) {
  PredictionCheck check;
  if (!scene.Exercise.Prediction) {
    check.Missing = NoDistance::NoPrediction;
    return check;
  }
  // Tested after the mark, so NoPrediction wins when both are missing.
  const ImageOutcome image = ComputeImage(scene, lens);
  if (!image) {
    check.Missing = NoDistance::NoImage;
    check.Reason = image.Reason();
    return check;
  }
  const PredictionMark& mark = *scene.Exercise.Prediction;
  // The tip as it is drawn: on its rounded pixel row.
  check.Distance = std::hypot(mark.X - image->ImageX, mark.Y - image->ImageTopY);
  return check;
}

std::string PredictionCheckText(const SceneState& scene, LensType lens) {
  const PredictionCheck check = CheckPrediction(scene, lens);
  if (check.Distance) {
    return "La predicció és a " + Pixels(std::round(*check.Distance)) + " de la punta de la imatge";
  }
  if (check.Missing == NoDistance::NoPrediction) return "No hi ha cap predicció marcada";
  // Only NoImage is left here, and CheckPrediction sets Reason with it.
  std::string sentence = NoImageSentence(*check.Reason);
  if (!sentence.empty() && sentence.back() == '.') sentence.pop_back();
  return sentence;
}

PredictionMark MarkWithinArea(double x, double y) {
  return {std::clamp(x, 0.0, kPredictionAreaSide), std::clamp(y, 0.0, kPredictionAreaSide)};
}

PredictionMark KeyboardStartMark(const SceneGeometry& scene) { return MarkWithinArea(scene.LensX, scene.AxisY); }

}  // namespace vevuvi
