#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <string_view>

#include "render/colour.h"
#include "render/window_metrics.h"

namespace vevuvi {

// The main window's client area when it opens, as Qt has it.
inline constexpr QSize kClientSize{static_cast<int>(kClientArea.Width), static_cast<int>(kClientArea.Height)};

// The scene's colours and texts as Qt has them.
inline QColor ToQColor(Colour colour) { return QColor(colour.R, colour.G, colour.B); }

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vevuvi
