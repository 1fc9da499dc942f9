#pragma once

#include <QFont>

namespace vevuvi {

// The window font of the scene: "MS Sans Serif" 8.25 pt bold, which is 11
// pixels at 96 dpi. Sized in pixels so that labels keep their place in the
// fixed pixel drawing whatever the screen's dpi. Where the face is missing,
// a plain sans-serif of the same size and weight stands in.
QFont WindowFont();

// A dialog font in points: "Times New Roman" (or a metric-compatible serif,
// Liberation Serif on Debian) or the window face at `points`.
QFont SerifFont(qreal points, bool bold);
QFont DialogFont();

}  // namespace vevuvi
