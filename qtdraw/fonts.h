#pragma once

#include <QFont>

namespace vevuvi {

// The window font of the scene (render/window_metrics.h), sized in pixels so
// that labels keep their place in the fixed pixel drawing whatever the
// screen's dpi; at a `devicePixelRatio` other than 1, in device pixels, for a
// painter working in them. Where the face is missing, a plain sans-serif of
// the same size and weight stands in.
QFont WindowFont(qreal devicePixelRatio = 1);

// A dialog font in points: "Times New Roman" (or a metric-compatible serif,
// Liberation Serif on Debian) or the window face at `points`.
QFont SerifFont(qreal points, bool bold);
QFont DialogFont();

// The dialog's boxes are pixels laid out for fonts at 96 dpi. On a screen of
// another logical dpi (a larger font setting that does not scale the pixels)
// a point-size font would outgrow its box; this gives `font` the point size
// that makes it as many pixels high at `logicalDpi` as it is at 96 dpi.
QFont AtLayoutPixels(QFont font, qreal logicalDpi);

}  // namespace vevuvi
