#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scene/catalan_text.h"
#include "scene/image.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The numbers of a figure's caption, in the sign convention of the help
// text: u > 0 for the object on the left of the lens, v > 0 for an image on
// the right of it (real), A = -v/u (A < 0: inverted). f is the focal length
// as the screen shows it, positive for both lens types.
struct LegendNumbers {
  double u = 0;  // pixels
  double f = 0;  // pixels
  struct Image {
    double v = 0;  // pixels
    double a = 0;  // lateral magnification
  };
  std::optional<Image> image;  // empty: `missing` says why
  NoImage missing = NoImage::TooFar;
};

// Taken from ComputeImage alone: v is where it puts the image arrow,
// measured from the lens, and the reason it gives when there is none.
LegendNumbers computeLegendNumbers(const SceneState& scene, LensType lens);

// The caption below a figure, in Catalan, one string per line (UTF-8):
// the lens, u, v, f and A with their signs, and what kind of image it is;
// with a prediction marked, its distance to the image's tip.
std::vector<std::string> legendLines(const SceneState& scene, LensType lens);
// The caption of an exercise, which leaves the image to the student: the
// lens, f and u only.
std::vector<std::string> exerciseLegendLines(const SceneState& scene, LensType lens);

}  // namespace vevuvi
