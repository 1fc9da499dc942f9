#include "app/about_picture.h"

#include <QPainter>
#include <QPainterPath>

#include "app/picture_tools.h"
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

}  // namespace vevuvi
