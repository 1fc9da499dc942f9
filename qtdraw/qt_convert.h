#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string_view>

#include "render/colour.h"
#include "render/window_metrics.h"

namespace vevuvi {

// The main window's client area when it opens, as Qt has it.
inline constexpr QSize kClientSize{static_cast<int>(kClientArea.Width), static_cast<int>(kClientArea.Height)};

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
