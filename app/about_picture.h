#pragma once

#include <QImage>
#include <QList>
#include <QPen>

namespace vevuvi {

// The About dialog's picture: a converging lens forming the real, inverted
// image of an arrow, with its three principal rays. 200 x 133 pixels in the
// 216 colours of a 256-colour palette's 6 x 6 x 6 cube, drawn afresh by the
// program at `devicePixelRatio` device pixels per pixel, so that a scaled
// screen shows it as sharp as the scene. An opaque 32-bit image.
QImage AboutPicture(qreal devicePixelRatio = 1);

// A picture of `size` pixels at `devicePixelRatio` on `background`, with
// the lines of a grid drawn antialiased with `pen`, one pixel wide: a
// vertical line from the top edge to the bottom one at each of `columns`,
// then a horizontal one from the left edge to the right one at each of
// `rows`. Pixel for pixel QPainter's drawing of those lines; with a pen of
// another width a horizontal line's row can come out a level of coverage
// apart. Opaque, 32 bits.
QImage GridImage(QSize size, qreal devicePixelRatio, const QColor& background, const QPen& pen,
                 const QList<int>& columns, const QList<int>& rows);

// Puts every pixel of the opaque `image` (RGB32) in that cube, as Qt's
// conversion to 8 bits per pixel with a threshold does for a picture of more
// than 256 colours.
void InColourCube(QImage& image);

}  // namespace vevuvi
