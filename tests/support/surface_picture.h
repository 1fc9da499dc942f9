#pragma once

#include <QImage>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "qtdraw/qt_surface.h"

namespace vevuvi::test {

// A picture of `logicalSize` client pixels drawn by `paint` on `surface` at
// `ratio`, on an image of the device pixels those make up, as the window
// draws on its backing store. The image comes back at that ratio.
template <class Paint>
QImage SurfacePicture(QtSurface& surface, QSize logicalSize, qreal ratio, Paint paint) {
  const QSize deviceSize(std::max(1, static_cast<int>(std::ceil(logicalSize.width() * ratio))),
                         std::max(1, static_cast<int>(std::ceil(logicalSize.height() * ratio))));
  QImage image(deviceSize, QImage::Format_RGB32);
  surface.begin(image, ratio);
  paint(surface);
  surface.end();
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace vevuvi::test
