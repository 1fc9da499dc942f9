#pragma once

#include <string>
#include <vector>

#include "scene/catalan_text.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The numbers of a figure's caption, in the sign convention of the help
// text: u > 0 for the object on the left of the lens, v > 0 for an image on
// the right of it (real), A = -v/u (A < 0: inverted). f is the focal length
// as the screen shows it, positive for both lens types.
struct LegendNumbers {
  double U = 0;  // pixels
  double F = 0;  // pixels
  struct Image {
    double V = 0;  // pixels
    double A = 0;  // lateral magnification
  };
  // Why there is no image, when there is none.
  enum class NoImage { ObjectAtFocus, ZeroHeight, TooFar };
  bool HasImage = false;
  Image Found;
  NoImage Missing = NoImage::TooFar;
};

// Taken from ComputeImage alone: v is where it puts the image arrow,
// measured from the lens.
LegendNumbers ComputeLegendNumbers(const SceneState& scene, LensType lens);

// The caption below a figure, in Catalan, one string per line (UTF-8):
// the lens, u, v, f and A with their signs, and what kind of image it is.
std::vector<std::string> LegendLines(const SceneState& scene, LensType lens);

}  // namespace vevuvi
