#pragma once

#include <array>
#include <string_view>

#include "render/drawing_surface.h"

namespace vevuvi {

// The main window's client area when it opens, in pixels. The start-up scene
// is laid out in it, and a figure draws the same area unless told otherwise.
inline constexpr Extent kClientArea{563, 316};

// The window font of every label and of the hint: bold, 11 pixels high
// ("MS Sans Serif" 8.25 pt at 96 dpi), in the first of these families that is
// installed. Liberation Sans is metric-compatible with Arial; DejaVu Sans is
// the last resort on a bare Linux system.
inline constexpr int kWindowFontPixels = 11;
inline constexpr std::array<std::string_view, 5> kWindowFontFamilies{
    "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};

}  // namespace vevuvi
