#pragma once

#include <QImage>

namespace vevuvi {

// The About dialog's picture: a converging lens forming the real, inverted
// image of an arrow, with its three principal rays. 200 x 133 pixels in 256
// colours, drawn afresh by the program at `devicePixelRatio` device pixels
// per pixel, so that a scaled screen shows it as sharp as the scene.
QImage AboutPicture(qreal devicePixelRatio = 1);

}  // namespace vevuvi
