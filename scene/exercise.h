#pragma once

#include <optional>
#include <string>

#include "scene/image.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The check of an exercise: how far the student's mark is from the tip of
// the image the lens forms, in pixels, or why it cannot be said.
enum class NoDistance { NoPrediction, NoImage };

struct PredictionCheck {
  std::optional<double> Distance;  // straight-line pixels from mark to tip
  std::optional<NoDistance> Missing;
  std::optional<NoImage> Reason;  // when Missing is NoImage
};

PredictionCheck CheckPrediction(const SceneState& scene, LensType lens);

// The check in words, for the screen reader and the numbers: "La predicció
// és a 12 píxels de la punta de la imatge", rounded to whole pixels; "No hi
// ha cap predicció marcada"; or why there is no image.
std::string PredictionCheckText(const SceneState& scene, LensType lens);

// Where a mark would be placed: `x`, `y` kept inside the area a text
// accepts, so that every mark placed by hand can be written and read back.
PredictionMark MarkWithinArea(double x, double y);

// The mark the keys place when there is none yet: on the axis at the lens,
// a neutral point that gives nothing away.
PredictionMark KeyboardStartMark(const SceneGeometry& scene);

}  // namespace vevuvi
