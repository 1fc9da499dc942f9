#include "qtdraw/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

#include "qtdraw/qt_convert.h"
#include "render/window_metrics.h"

namespace vevuvi {

namespace {

constexpr qreal kLayoutDpi = 96;  // dots per inch the dialog was laid out at

// The first of `families` that is installed, or the first one when none is,
// for Qt's own fallback to handle. Picking the face once saves a font
// fallback search on every font the program makes.
QString InstalledFamily(const QStringList& families) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : families) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  return families.first();
}

const QString& SansFamily() {
  static const QString family = [] {
    QStringList families;
    for (const std::string_view name : kWindowFontFamilies) families << ToQString(name);
    return InstalledFamily(families);
  }();
  return family;
}

const QString& SerifFamily() {
  static const QString family = InstalledFamily({"Times New Roman", "Liberation Serif", "DejaVu Serif"});
  return family;
}

}  // namespace

QFont WindowFont(qreal devicePixelRatio) {
  QFont font(SansFamily());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(std::lround(kWindowFontPixels * devicePixelRatio)));
  font.setWeight(QFont::Bold);
  return font;
}

QFont DialogFont() {
  QFont font = WindowFont();
  font.setPointSizeF(8.25);
  return font;
}

QFont SerifFont(qreal points, bool bold) {
  QFont font(SerifFamily());
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

QFont AtLayoutPixels(QFont font, qreal logicalDpi) {
  if (logicalDpi > 0 && font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * kLayoutDpi / logicalDpi);
  return font;
}

}  // namespace vevuvi
