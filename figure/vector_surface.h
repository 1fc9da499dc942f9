#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <string_view>

#include "render/drawing_surface.h"

namespace vevuvi {

// The text cell of `text` in the window font at one device pixel per pixel:
// the same advance and line height as the window's own surface, so that the
// scene drawing places its labels exactly where the window does.
Extent WindowTextExtent(std::string_view text);

// The drawing surface on a vector QPainter device (an SVG or a PDF): lines
// stay lines, one pixel wide, dotted lines a dash pattern of one pixel on
// and two off, labels stay text in the window font. Coordinates are scene
// pixels; the surface draws into `area` of the painter's picture, and the
// picture is shifted by half a pixel so that a line at a whole pixel runs
// through the middle of the row the window would paint.
class VectorSurface final : public DrawingSurface {
 public:
  VectorSurface(QPainter& painter, QRectF area);
  ~VectorSurface() override;
  VectorSurface(const VectorSurface&) = delete;
  VectorSurface& operator=(const VectorSurface&) = delete;

  void Clear() override;
  void SetColour(Colour colour) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetLineStyle(LineStyle style) override;
  void DrawText(std::string_view text, double x, double y) override;
  Extent TextExtent(std::string_view text) const override;
  Extent AreaSize() const override;

 private:
  void StrokeLine(double x1, double y1, double x2, double y2, const QColor& colour);

  QPainter& painter_;
  QSizeF size_;
  QFont font_;
  double ascent_ = 0;
  QColor background_ = Qt::white;
  QColor current_ = Qt::black;
  LineStyle style_ = LineStyle::Solid;
};

}  // namespace vevuvi
