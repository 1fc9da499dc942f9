#include "app/picture_tools.h"

#include <QPainter>
#include <cstring>
#include <vector>

namespace vevuvi {

QImage GridImage(QSize size, qreal devicePixelRatio, const QColor& background, const QPen& pen,
                 const QList<int>& columns, const QList<int>& rows) {
  // QPainter's antialiased drawing of a line that runs past both edges is the
  // same on every row it crosses, and so is a line across on every column of
  // one colour below it. So the vertical lines are drawn on one row, and the
  // horizontal ones on one column for each colour that row has; the picture
  // is made of those. Drawn whole, the lines cost three times as much.
  const auto painted = [&](QImage& image, auto draw) {
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(pen);
    draw(p);
  };
  const int width = int(size.width() * devicePixelRatio), height = int(size.height() * devicePixelRatio);
  QImage down(width, 1, QImage::Format_RGB32);
  down.fill(background);
  painted(down, [&](QPainter& p) {
    for (const int x : columns) p.drawLine(x, 0, x, size.height());
  });
  const auto* row = reinterpret_cast<const QRgb*>(down.constScanLine(0));
  std::vector<QRgb> under;  // the row's colours, each once
  std::vector<int> colourAt(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    std::size_t i = 0;
    while (i < under.size() && under[i] != row[x]) ++i;
    if (i == under.size()) under.push_back(row[x]);
    colourAt[static_cast<std::size_t>(x)] = int(i);
  }
  QImage across(int(under.size()), height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) std::memcpy(across.scanLine(y), under.data(), under.size() * sizeof(QRgb));
  painted(across, [&](QPainter& p) {
    for (const int y : rows) p.drawLine(0, y, size.width(), y);
  });
  QImage image(width, height, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(across.constScanLine(y));
    for (int x = 0; x < width; ++x) out[x] = in[colourAt[static_cast<std::size_t>(x)]];
  }
  return image;
}

void InColourCube(QImage& image) {
  // Each channel to the nearest of the cube's six levels (0, 51, ... 255),
  // rounded as Qt rounds it when it converts to 8 bits per pixel with a
  // threshold, the only colours it keeps once a picture has more than 256
  // of its own. Done here, the picture stays in 32 bits and the screen takes
  // it as it is. Neighbouring pixels are mostly the same colour.
  uchar level[256];
  for (int v = 0; v < 256; ++v) level[v] = uchar((v * 5 + 127) / 255 * 51);
  QRgb last = 0, lastInCube = qRgb(0, 0, 0);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (QRgb *pixel = row, *end = row + image.width(); pixel != end; ++pixel) {
      if (*pixel != last) {
        last = *pixel;
        lastInCube = qRgb(level[qRed(last)], level[qGreen(last)], level[qBlue(last)]);
      }
      *pixel = lastInCube;
    }
  }
}

}  // namespace vevuvi
