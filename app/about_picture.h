#pragma once

#include <QImage>

namespace vevuvi {

// The About dialog's picture: a converging lens forming the real, inverted
// image of an arrow, with its three principal rays. 200 x 133 pixels in the
// 216 colours of a 256-colour palette's 6 x 6 x 6 cube, drawn afresh by the
// program at `devicePixelRatio` device pixels per pixel, so that a scaled
// screen shows it as sharp as the scene. An opaque 32-bit image.
QImage AboutPicture(qreal devicePixelRatio = 1);

}  // namespace vevuvi
