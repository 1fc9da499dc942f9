/*
 * Turns colours into luminances and their ratios, then holds those against the two thresholds to
 * keep the given colours or fall back to black and white.
 */
#include "render/contrast.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

// One sRGB channel, 0 to 255, as linear light from 0 to 1.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Colour colour) {
  return 0.2126 * Linear(colour.R) + 0.7152 * Linear(colour.G) + 0.0722 * Linear(colour.B);
}

double ContrastRatio(Colour a, Colour b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The larger luminance goes on top, so argument order doesn't matter; 0.05 keeps the divisor
  // above zero.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Backdrop ReadableBackdrop(Backdrop platform) {
  const bool marksStandOut = std::all_of(colours::All.begin(), colours::All.end(), [&](Colour c) {
    return ContrastRatio(c, platform.Background) >= kGraphicsContrast;
  });
  // Both colours are replaced together, even if just one palette colour fails.
  if (marksStandOut && ContrastRatio(platform.Text, platform.Background) >= kTextContrast) return platform;
  return Backdrop{colours::White, colours::Black};
}

Colour ReadableText(Colour text, Colour background) {
  if (ContrastRatio(text, background) >= kTextContrast) return text;
  // A tie goes to black. Grey 128 on white gives about 3.95, under 4.5, so black (21) replaces it.
  return ContrastRatio(colours::Black, background) >= ContrastRatio(colours::White, background) ? colours::Black
                                                                                                 : colours::White;
}

}  // namespace vevuvi
