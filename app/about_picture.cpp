#include "app/about_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <cstring>
#include <vector>

#include "qtdraw/qt_convert.h"
#include "render/colour.h"

namespace vevuvi {

namespace {

constexpr QSize kPictureSize{200, 133};  // pixels

void Arrow(QPainter& p, QPointF foot, QPointF tip) {
  p.drawLine(foot, tip);
  const qreal head = tip.y() < foot.y() ? 6 : -6;
  p.drawLine(tip, tip + QPointF(-5, head));
  p.drawLine(tip, tip + QPointF(5, head));
}

}  // namespace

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

QImage AboutPicture(qreal devicePixelRatio) {
  // Whole device pixels, never more than the logical size covers: the picture
  // must not spill onto its box's frame.
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  QList<int> columns, rows;
  for (int x = 10; x < kPictureSize.width(); x += 20) columns << x;
  for (int y = 10; y < kPictureSize.height(); y += 20) rows << y;
  QImage image = GridImage(kPictureSize, ratio, QColor(250, 250, 244), QPen(QColor(200, 205, 215), 1), columns, rows);
  QPainter p(&image);  // draws in pixels of the picture
  p.setRenderHint(QPainter::Antialiasing);

  // An object at 2f in front of a converging lens, its image at 2f behind it.
  const qreal axis = 70, lens = 100, f = 36, object = lens - 2 * f, h = 26;
  const QPointF objectTip(object, axis - h), imageTip(lens + 2 * f, axis + h);

  p.setPen(QPen(ToQColor(colours::Black), 1.2));
  p.drawLine(QPointF(0, axis), QPointF(kPictureSize.width(), axis));
  for (const qreal x : {lens - f, lens + f}) p.drawLine(QPointF(x, axis - 3), QPointF(x, axis + 3));

  // The lens as a glass body with the converging arrows.
  QPainterPath glass;
  glass.moveTo(lens, axis - 58);
  glass.quadTo(lens + 12, axis, lens, axis + 58);
  glass.quadTo(lens - 12, axis, lens, axis - 58);
  p.setPen(QPen(ToQColor(colours::DarkYellow), 1.5));
  p.setBrush(QColor(190, 220, 240, 150));
  p.drawPath(glass);
  p.setBrush(Qt::NoBrush);

  p.setPen(QPen(ToQColor(colours::DarkGreen), 1.2));
  p.drawLine(objectTip, QPointF(lens, objectTip.y()));     // parallel to the axis,
  p.drawLine(QPointF(lens, objectTip.y()), imageTip);      // then through the focus
  p.drawLine(objectTip, imageTip);                         // through the centre
  p.drawLine(objectTip, QPointF(lens, imageTip.y()));      // through the first focus,
  p.drawLine(QPointF(lens, imageTip.y()), imageTip);       // then parallel

  p.setPen(QPen(ToQColor(colours::DarkBlue), 2));
  Arrow(p, QPointF(object, axis), objectTip);
  p.setPen(QPen(ToQColor(colours::DarkRed), 2));
  Arrow(p, QPointF(imageTip.x(), axis), imageTip);
  p.end();

  InColourCube(image);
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
