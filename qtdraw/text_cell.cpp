/*
 * Widens the advance to the ink's right edge, counted from the pen origin by adding ink.x().
 */
#include "qtdraw/text_cell.h"

#include <QRect>
#include <algorithm>

namespace vevuvi {

QSizeF TextCell(const QFontMetrics& metrics, const QString& text) {
  const QRect ink = metrics.boundingRect(text);
  return QSizeF(std::max(metrics.horizontalAdvance(text), ink.x() + ink.width()), metrics.height());
}

}  // namespace vevuvi
