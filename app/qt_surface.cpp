#include "app/qt_surface.h"

#include <QFontMetricsF>
#include <QString>
#include <QWidget>
#include <cmath>

#include "app/fonts.h"
#include "render/clip.h"

namespace vevuvi {

namespace {

// Beyond this many device pixels from the origin a line is cut to the image
// first: Qt's rasteriser works in fixed point and must never see extreme
// coordinates. Ordinary scenes stay inside and go to Qt untouched.
constexpr double kDirectRange = 16384;
// How far outside the image a cut line may still reach, in device pixels, so
// that its end caps and dots outside the image do not change what is inside.
constexpr double kClipMargin = 64;

QColor ToQColor(Colour c) { return QColor(c.R, c.G, c.B); }

Qt::CursorShape ToQtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::VerticalResize: return Qt::SizeVerCursor;
    case CursorShape::HorizontalResize: return Qt::SizeHorCursor;
    case CursorShape::DefaultArrow: break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

QtSurface::QtSurface() : font_(WindowFont()) {}

void QtSurface::SetSystemColours(QColor background, QColor text) {
  background_ = background;
  current_ = text;
}

void QtSurface::Begin(QSize logicalSize, qreal devicePixelRatio) {
  ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
  lineWidth_ = std::max(1, static_cast<int>(std::lround(ratio_)));
  const QSize deviceSize(std::max(1, static_cast<int>(std::ceil(logicalSize.width() * ratio_))),
                         std::max(1, static_cast<int>(std::ceil(logicalSize.height() * ratio_))));
  if (image_.size() != deviceSize) {
    image_ = QImage(deviceSize, QImage::Format_RGB32);
  }
  // The painter works in device pixels; this class maps logical coordinates.
  image_.setDevicePixelRatio(1);
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);

  QFont font = WindowFont();
  font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio_)));
  font_ = font;
  painter_.setFont(font_);
  fontAscent_ = QFontMetricsF(font_, &image_).ascent();
}

void QtSurface::End() {
  painter_.end();
  image_.setDevicePixelRatio(ratio_);
}

void QtSurface::SetCursorWidget(QWidget* widget) { cursorWidget_ = widget; }

void QtSurface::Clear() { painter_.fillRect(image_.rect(), background_); }

void QtSurface::SetColour(Colour colour) { current_ = ToQColor(colour); }

void QtSurface::DrawLine(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, current_);
}

void QtSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  Line(x1, y1, x2, y2, ToQColor(colour));
}

void QtSurface::SetLineStyle(LineStyle style) { style_ = style; }

void QtSurface::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
  Segment s{x1 * ratio_, y1 * ratio_, x2 * ratio_, y2 * ratio_};
  const bool extreme = !(std::abs(s.X1) < kDirectRange && std::abs(s.Y1) < kDirectRange &&
                         std::abs(s.X2) < kDirectRange && std::abs(s.Y2) < kDirectRange);
  if (extreme) {
    const auto cut = ClipSegment(s, Rect{-kClipMargin, -kClipMargin, image_.width() + kClipMargin,
                                         image_.height() + kClipMargin});
    if (!cut) return;
    s = *cut;
  }
  if (style_ == LineStyle::Dotted) {
    Dots(s, colour);
    return;
  }
  // Cosmetic (width 0) is exactly one device pixel; wider pens are whole
  // device pixels.
  QPen pen(colour, lineWidth_ == 1 ? 0 : lineWidth_);
  pen.setCapStyle(Qt::SquareCap);
  painter_.setPen(pen);
  painter_.drawLine(QPointF(s.X1, s.Y1), QPointF(s.X2, s.Y2));
}

// Square dots of one line width, one every three widths along the longer
// axis, each on whole device pixels: Qt's own dash stroker gives ragged dots
// for pens wider than one pixel.
void QtSurface::Dots(const Segment& s, const QColor& colour) {
  const double dx = s.X2 - s.X1;
  const double dy = s.Y2 - s.Y1;
  const double major = std::max(std::abs(dx), std::abs(dy));
  const double period = 3.0 * lineWidth_;
  const double offset = (lineWidth_ - 1) / 2.0;  // centres the square on the line
  const int count = static_cast<int>(major / period);
  // Steps along the longer axis are exact multiples of the period.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  for (int i = 0; i <= count; ++i) {
    const double step = i * period;
    const double alongMajor = major > 0 ? step / major : 0;
    const double px = alongX ? s.X1 + std::copysign(step, dx) : s.X1 + alongMajor * dx;
    const double py = alongX ? s.Y1 + alongMajor * dy : s.Y1 + std::copysign(step, dy);
    const double x = std::floor(px - offset);
    const double y = std::floor(py - offset);
    painter_.fillRect(QRectF(x, y, lineWidth_, lineWidth_), colour);
  }
}

void QtSurface::DrawText(std::string_view text, double x, double y) {
  const double left = x * ratio_;
  const double top = y * ratio_;
  // A label wholly off the image draws nothing; no label is wider than this.
  constexpr double kWidestText = 4096;
  if (!(left < image_.width() && top < image_.height() && left > -kWidestText &&
        top > -kWidestText)) {
    return;
  }
  painter_.setPen(current_);
  painter_.drawText(QPointF(left, top + fontAscent_),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtSurface::SetCursorShape(CursorShape shape) {
  cursor_ = shape;
  if (cursorWidget_) cursorWidget_->setCursor(ToQtCursor(shape));
}

}  // namespace vevuvi
