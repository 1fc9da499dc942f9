#include "app/fonts.h"

#include <QStringList>

namespace vevuvi {

namespace {

constexpr int kWindowFontPixels = 11;  // 8.25 pt at 96 dpi

void InstallSubstitutesOnce() {
  static const bool installed = [] {
    QFont::insertSubstitutions("MS Sans Serif",
                               {"Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
    QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "DejaVu Serif"});
    return true;
  }();
  (void)installed;
}

}  // namespace

QFont WindowFont() {
  InstallSubstitutesOnce();
  QFont font("MS Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kWindowFontPixels);
  font.setWeight(QFont::Bold);
  return font;
}

QFont DialogFont() {
  QFont font = WindowFont();
  font.setPointSizeF(8.25);
  return font;
}

QFont SerifFont(qreal points, bool bold) {
  InstallSubstitutesOnce();
  QFont font("Times New Roman");
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(points);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  return font;
}

}  // namespace vevuvi
