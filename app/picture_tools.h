#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPen>

namespace vevuvi {

// Two steps of making a picture with the pixels Qt would give it, at less
// cost: a grid of antialiased lines, and the colours of a 256-colour palette.

// A picture of `size` pixels at `devicePixelRatio` on `background`, with
// the lines of a grid drawn antialiased with `pen`, one pixel wide: a
// vertical line from the top edge to the bottom one at each of `columns`,
// then a horizontal one from the left edge to the right one at each of
// `rows`. Pixel for pixel QPainter's drawing of those lines; with a pen of
// another width a horizontal line's row can come out a level of coverage
// apart. Opaque, 32 bits.
QImage GridImage(QSize size, qreal devicePixelRatio, const QColor& background, const QPen& pen,
                 const QList<int>& columns, const QList<int>& rows);

// Puts every pixel of the opaque `image` (RGB32) in the 216 colours of a
// 256-colour palette's 6 x 6 x 6 cube, as Qt's
// conversion to 8 bits per pixel with a threshold does for a picture of more
// than 256 colours.
void InColourCube(QImage& image);

}  // namespace vevuvi
