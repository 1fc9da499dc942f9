#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <optional>

#include "qtdraw/qt_convert.h"

namespace vevuvi::test {

// Whether any pixel of `area` (cut to the image) is exactly `colour`.
inline bool HasColourIn(const QImage& image, QRect area, const QColor& colour) {
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

// Text is antialiased: its ink is every pixel clearly tinted towards
// `colour`'s hue, not only the pixels of exactly that colour. Here red ink: a
// pixel whose red stands well above its green and blue.
inline bool IsRedInk(const QColor& c) { return c.red() - c.green() > 40 && c.red() - c.blue() > 40; }

// The columns of `area` that hold red ink, first and last; empty when none.
struct InkSpan {
  int Left = 0, Right = 0;
  int Width() const { return Right - Left + 1; }
};
// Black ink, antialiased: a dark pixel of no hue (the scene's other
// colours, dark red, blue, green and yellow, all have one).
inline bool IsBlackInk(const QColor& c) {
  const int high = std::max({c.red(), c.green(), c.blue()});
  return high < 160 && high - std::min({c.red(), c.green(), c.blue()}) < 40;
}
template <typename IsInk>
std::optional<InkSpan> InkColumns(const QImage& image, QRect area, IsInk isInk) {
  area &= image.rect();
  std::optional<InkSpan> span;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (!isInk(image.pixelColor(x, y))) continue;
      if (!span) span = InkSpan{x, x};
      span->Right = x;
      break;
    }
  }
  return span;
}
inline std::optional<InkSpan> RedInkColumns(const QImage& image, QRect area) {
  return InkColumns(image, area, IsRedInk);
}

}  // namespace vevuvi::test
