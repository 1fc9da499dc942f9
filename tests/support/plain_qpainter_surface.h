#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <cmath>
#include <string_view>

#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/text_cell.h"
#include "raster/device_pixels.h"
#include "qtdraw/qt_surface.h"
#include "render/draw_scene.h"
#include "render/drawing_surface.h"

namespace vevuvi::test {

// The scene drawn the plain way, every call through QPainter as it comes:
// the reference the program's surface must match pixel for pixel. It shares
// with that surface only where the pixels go (raster/device_pixels.h: the
// line width, the cut of extreme lines, the dots; and the font and its text
// cell), never how they are
// written.
class PlainQPainterSurface final : public DrawingSurface {
 public:
  // Draws on `target`, whose pixels are device pixels at `ratio`, until end().
  PlainQPainterSurface(QImage& target, qreal ratio, QColor background, QColor text)
      : target_(target),
        ratio_(ratio),
        lineWidth_(device_pixels::LineWidth(ratio)),
        font_(WindowFont(ratio)),
        background_(background),
        current_(text) {
    painter_.begin(&target_);
    painter_.setClipRect(target_.rect());
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    painter_.setFont(font_);
  }
  void end() { painter_.end(); }

  void Clear() override { painter_.fillRect(target_.rect(), background_); }
  void SetColour(Colour colour) override { current_ = ToQColor(colour); }
  void DrawLine(double x1, double y1, double x2, double y2) override { line(x1, y1, x2, y2, current_); }
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override {
    line(x1, y1, x2, y2, ToQColor(colour));
  }
  void SetLineStyle(LineStyle style) override { style_ = style; }
  void DrawText(std::string_view text, double x, double y) override {
    const double left = x * ratio_, top = y * ratio_;
    if (!device_pixels::TextMayShow(left, top, target_.width(), target_.height())) return;
    painter_.setPen(current_);
    painter_.drawText(QPointF(left, top + QFontMetrics(font_).ascent()), ToQString(text));
  }
  Extent TextExtent(std::string_view text) const override {
    const QSizeF cell = TextCell(QFontMetrics(font_), ToQString(text));
    return Extent{cell.width() / ratio_, cell.height() / ratio_};
  }
  Extent AreaSize() const override { return Extent{target_.width() / ratio_, target_.height() / ratio_}; }

 private:
  void fill(const Rect& pixels, const QColor& colour) {
    painter_.fillRect(QRectF(QPointF(pixels.Left, pixels.Top), QPointF(pixels.Right, pixels.Bottom)), colour);
  }
  void line(double x1, double y1, double x2, double y2, const QColor& colour) {
    const auto s = device_pixels::DeviceLine(x1, y1, x2, y2, ratio_, target_.width(), target_.height());
    if (!s) return;
    if (style_ == LineStyle::Dotted) {
      device_pixels::ForEachDot(*s, lineWidth_, [&](const Rect& dot) { fill(dot, colour); });
      return;
    }
    // A wide horizontal or vertical line is a rectangle of whole device
    // pixels centred on the line, by design; everything else is Qt's stroker.
    if (lineWidth_ > 1) {
      if (const auto pixels = device_pixels::AxisParallelPixels(*s, lineWidth_)) {
        fill(*pixels, colour);
        return;
      }
    }
    QPen pen(colour, lineWidth_ == 1 ? 0 : lineWidth_);  // cosmetic: one device pixel
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    painter_.drawLine(QLineF(s->X1, s->Y1, s->X2, s->Y2));
  }

  QImage& target_;
  qreal ratio_;
  int lineWidth_;
  QFont font_;
  QPainter painter_;
  QColor background_;
  QColor current_;
  LineStyle style_ = LineStyle::Solid;
};

// The scene drawn the plain way on the client area at `ratio`.
inline QImage PlainPicture(const SceneState& scene, const Switches& switches, qreal ratio, QColor background) {
  QImage image(int(std::ceil(kClientSize.width() * ratio)), int(std::ceil(kClientSize.height() * ratio)),
               QImage::Format_RGB32);
  PlainQPainterSurface plain(image, ratio, background, Qt::black);
  plain.Clear();
  DrawScene(plain, scene, switches);
  plain.end();
  return image;
}

// Where two pictures differ: how many pixels, and the first.
inline QString PictureDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int differing = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    }
  }
  return QString("%1 pixels differ, first at (%2, %3)").arg(differing).arg(first.x()).arg(first.y());
}

}  // namespace vevuvi::test
