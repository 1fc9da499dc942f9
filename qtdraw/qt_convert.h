#pragma once

#include <QColor>
#include <QSize>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "render/colour.h"
#include "render/window_metrics.h"

namespace vevuvi {

// The main window's client area when it opens, as Qt has it.
inline constexpr QSize kClientSize{static_cast<int>(kClientArea.Width), static_cast<int>(kClientArea.Height)};

// A pixel of the window is 1/96 inch: the resolution a picture of the scene
// carries, so that it prints at the window's size.
inline constexpr double kWindowDpi = 96;

// Gives `picture`, `devicePixelRatio` device pixels to the window's pixel,
// the resolution that prints it at the window's size, however many device
// pixels make it up.
inline void SetWindowResolution(QImage& picture, qreal devicePixelRatio) {
  const int dotsPerMetre = static_cast<int>(std::lround(kWindowDpi * devicePixelRatio / 0.0254));
  picture.setDotsPerMeterX(dotsPerMetre);
  picture.setDotsPerMeterY(dotsPerMetre);
}

// The scene's colours and texts as Qt has them.
inline QColor ToQColor(Colour colour) { return QColor(colour.R, colour.G, colour.B); }
// Qt's alpha is dropped: the scene's colours are opaque.
inline Colour FromQColor(const QColor& colour) {
  return Colour{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                static_cast<std::uint8_t>(colour.blue())};
}

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vevuvi
