#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "render/colour.h"

namespace vevuvi {

// The scene's colours and texts as Qt has them.
inline QColor ToQColor(Colour colour) { return QColor(colour.R, colour.G, colour.B); }

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace vevuvi
