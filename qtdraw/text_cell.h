#pragma once

#include <QFontMetrics>
#include <QSizeF>
#include <QString>

namespace vevuvi {

// The cell that `text` takes in `metrics`' font, in its pixels: the line
// height, and the advance or, where the last glyph's ink reaches past it (a
// bold "a" does by a pixel), the ink's right edge, so that a text fitted
// inside an area by its cell is drawn there whole. Every painter of the
// scene's labels (the window, the figures, the tests' reference) measures
// them so.
QSizeF TextCell(const QFontMetrics& metrics, const QString& text);

}  // namespace vevuvi
