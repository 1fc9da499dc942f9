#pragma once

#include <QColor>
#include <cstdint>

#include "render/colour.h"

namespace vevuvi {

// The plain libraries' colours and Qt's, both ways; Qt's alpha is dropped.
inline QColor ToQColor(Colour c) { return QColor(c.R, c.G, c.B); }
inline Colour FromQColor(const QColor& c) {
  return Colour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                static_cast<std::uint8_t>(c.blue())};
}

}  // namespace vevuvi
