#include "figure/vector_surface.h"

#include <QFontMetrics>
#include <QPen>
#include <QString>

#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/text_cell.h"
#include "raster/clip.h"

namespace vevuvi {

namespace {

// Lines are cut this many pixels outside the area, so that their square
// ends at the edge still reach it; the page or the SVG's view box cuts the
// rest. Rays of extreme scenes end millions of pixels away, and no file
// should carry such numbers.
constexpr double kCutMargin = 2;
// A dotted line: one pixel on, two off, as the window draws its dots.
constexpr double kDotOn = 1;   // line widths
constexpr double kDotOff = 2;  // line widths

// Integer metrics, as the window's surface takes them, so that every text
// cell has the window's width and height to the pixel.
const QFontMetrics& WindowMetrics() {
  static const QFontMetrics metrics(WindowFont());
  return metrics;
}

}  // namespace

Extent WindowTextExtent(std::string_view text) { return WindowTextCell(text); }

VectorSurface::VectorSurface(QPainter& painter, QRectF area)
    : painter_(painter), size_(area.size()), font_(WindowFont()),
      ascent_(WindowMetrics().ascent()) {
  painter_.save();
  painter_.translate(area.topLeft() + QPointF(0.5, 0.5));
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setFont(font_);
}

VectorSurface::~VectorSurface() { painter_.restore(); }

void VectorSurface::Clear() {
  // The fill covers the area's pixels, not the half-pixel-shifted grid.
  painter_.fillRect(QRectF(-0.5, -0.5, size_.width(), size_.height()), background_);
}

void VectorSurface::SetColour(Colour colour) { current_ = ToQColor(colour); }

void VectorSurface::DrawLine(double x1, double y1, double x2, double y2) {
  StrokeLine(x1, y1, x2, y2, current_);
}

void VectorSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  StrokeLine(x1, y1, x2, y2, ToQColor(colour));
}

void VectorSurface::SetLineStyle(LineStyle style) { style_ = style; }

void VectorSurface::StrokeLine(double x1, double y1, double x2, double y2, const QColor& colour) {
  const auto cut = ClipSegment(Segment{x1, y1, x2, y2},
                               Rect{-kCutMargin, -kCutMargin, size_.width() + kCutMargin,
                                    size_.height() + kCutMargin});
  if (!cut) return;
  QPen pen(colour, 1);
  pen.setJoinStyle(Qt::MiterJoin);
  if (style_ == LineStyle::Dotted) {
    pen.setDashPattern({kDotOn, kDotOff});
    pen.setCapStyle(Qt::FlatCap);
  } else {
    pen.setCapStyle(Qt::SquareCap);  // the end pixels are painted, as in the window
  }
  painter_.setPen(pen);
  painter_.drawLine(QLineF(cut->X1, cut->Y1, cut->X2, cut->Y2));
}

void VectorSurface::DrawText(std::string_view text, double x, double y) {
  const Extent cell = TextExtent(text);
  // A text wholly outside the area is left out of the file.
  if (!(x < size_.width() && y < size_.height() && x + cell.Width > 0 && y + cell.Height > 0)) {
    return;
  }
  painter_.setPen(current_);
  painter_.drawText(QPointF(x, y + ascent_), ToQString(text));
}

Extent VectorSurface::TextExtent(std::string_view text) const { return WindowTextExtent(text); }

Extent VectorSurface::AreaSize() const { return Extent{size_.width(), size_.height()}; }

}  // namespace vevuvi
