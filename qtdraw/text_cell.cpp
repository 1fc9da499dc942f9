#include "qtdraw/text_cell.h"

#include <QRect>
#include <algorithm>

#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"

namespace vevuvi {

QSizeF TextCell(const QFontMetrics& metrics, const QString& text) {
  const QRect ink = metrics.boundingRect(text);
  return QSizeF(std::max(metrics.horizontalAdvance(text), ink.x() + ink.width()), metrics.height());
}

Extent WindowTextCell(std::string_view text) {
  static const QFontMetrics metrics(WindowFont());
  const QSizeF cell = TextCell(metrics, ToQString(text));
  return Extent{cell.width(), cell.height()};
}

}  // namespace vevuvi
