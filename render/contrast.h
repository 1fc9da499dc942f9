#pragma once

#include "render/colour.h"

namespace vevuvi {

// Contrast as the web's accessibility guidelines measure it: the relative
// luminance of an sRGB colour, from 0 (black) to 1 (white), and the ratio of
// two luminances, from 1 (the same) to 21 (black on white).
double RelativeLuminance(Colour colour);
double ContrastRatio(Colour a, Colour b);

// The least contrast that keeps a line or a mark, and text, readable.
inline constexpr double kGraphicsContrast = 3;
inline constexpr double kTextContrast = 4.5;

// The colours the scene is drawn on and begins its text in.
struct Backdrop {
  Colour Background;
  Colour Text;
  friend constexpr bool operator==(const Backdrop&, const Backdrop&) = default;
};

// The platform's background and text where every scene colour stands out on
// that background and the text can be read on it; otherwise white and black,
// the colours the scene's palette was made for.
Backdrop ReadableBackdrop(Backdrop platform);

// `text` where it can be read on `background`; otherwise black or white,
// whichever stands out more there.
Colour ReadableText(Colour text, Colour background);

}  // namespace vevuvi
