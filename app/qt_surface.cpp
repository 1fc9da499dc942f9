#include "app/qt_surface.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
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
// No label is wider or taller than this many device pixels; one that starts
// further off the image cannot reach into it.
constexpr double kWidestText = 4096;

QColor ToQColor(Colour c) { return QColor(c.R, c.G, c.B); }

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtSurface::QtSurface(Mode mode) : mode_(mode) {}

void QtSurface::SetSystemColours(QColor background, QColor text) {
  background_ = background;
  current_ = text;
}

bool QtSurface::CanDrawOn(QImage::Format format) {
  // The fast path writes 0xffRRGGBB words: right for each of these.
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

void QtSurface::Begin(QSize logicalSize, qreal devicePixelRatio) {
  const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
  const QSize deviceSize(std::max(1, static_cast<int>(std::ceil(logicalSize.width() * ratio))),
                         std::max(1, static_cast<int>(std::ceil(logicalSize.height() * ratio))));
  if (image_.size() != deviceSize) image_ = QImage(deviceSize, QImage::Format_RGB32);
  image_.setDevicePixelRatio(1);  // until End(): the painter works in device pixels
  Begin(image_, ratio);
}

void QtSurface::Begin(QImage& target, qreal devicePixelRatio) {
  target_ = &target;
  ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
  lineWidth_ = std::max(1, static_cast<int>(std::lround(ratio_)));
  if (fontRatio_ != ratio_) {
    font_ = WindowFont();
    font_.setPixelSize(static_cast<int>(std::lround(font_.pixelSize() * ratio_)));
    const QFontMetrics metrics(font_);
    fontAscent_ = metrics.ascent();
    fontHeight_ = metrics.height();
    laidOut_.clear();
    fontRatio_ = ratio_;
  }
  painter_.begin(&target);
  // With a rectangular clip Qt's one-pixel line stroker writes pixels
  // directly instead of going through its span machinery.
  painter_.setClipRect(target.rect());
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setFont(font_);
  pen_ = QColor();
}

void QtSurface::End() {
  FlushLines();
  painter_.end();
  if (target_ == &image_) image_.setDevicePixelRatio(ratio_);
  target_ = &image_;
}

void QtSurface::Clear() {
  pending_.clear();  // covered anyway
  painter_.fillRect(target_->rect(), background_);
}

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
    const auto cut = ClipSegment(s, Rect{-kClipMargin, -kClipMargin, target_->width() + kClipMargin,
                                         target_->height() + kClipMargin});
    if (!cut) return;
    s = *cut;
  }
  if (style_ == LineStyle::Dotted) {
    Dots(s, colour);
    return;
  }
  if (FillAxisParallel(s, colour)) return;
  if (pendingColour_ != colour) FlushLines();
  pendingColour_ = colour;
  pending_.emplace_back(s.X1, s.Y1, s.X2, s.Y2);
  if (mode_ == Mode::Plain) FlushLines();
}

void QtSurface::FlushLines() {
  if (pending_.empty()) return;
  // Cosmetic (width 0) is exactly one device pixel; wider pens are whole
  // device pixels.
  if (pen_ != pendingColour_ || mode_ == Mode::Plain) {
    QPen pen(pendingColour_, lineWidth_ == 1 ? 0 : lineWidth_);
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    pen_ = pendingColour_;
  }
  painter_.drawLines(pending_.data(), static_cast<int>(pending_.size()));
  pending_.clear();
}

// Horizontal and vertical lines are exact rectangles of device pixels. A
// one-pixel line covers the pixels its end points fall in, and every pixel
// between, which is what Qt's aliased cosmetic stroker paints; wider lines
// are centred on the line like the dots. Points of one pixel are left to Qt.
bool QtSurface::FillAxisParallel(const Segment& s, const QColor& colour) {
  const bool horizontal = s.Y1 == s.Y2;
  const bool vertical = s.X1 == s.X2;
  if (!horizontal && !vertical) return false;
  if (lineWidth_ == 1 && (horizontal && vertical)) return false;
  if (lineWidth_ == 1 && mode_ == Mode::Plain) return false;
  const double offset = (lineWidth_ - 1) / 2.0;
  const double left = std::floor(std::min(s.X1, s.X2) - offset);
  const double right = std::floor(std::max(s.X1, s.X2) - offset) + lineWidth_;
  const double top = std::floor(std::min(s.Y1, s.Y2) - offset);
  const double bottom = std::floor(std::max(s.Y1, s.Y2) - offset) + lineWidth_;
  FillDeviceRect(left, top, right, bottom, colour);
  return true;
}

// Fills the device pixels [left, right) x [top, bottom), cut to the image.
void QtSurface::FillDeviceRect(double left, double top, double right, double bottom,
                               const QColor& colour) {
  const int x0 = static_cast<int>(std::max(left, 0.0));
  const int y0 = static_cast<int>(std::max(top, 0.0));
  const int x1 = static_cast<int>(std::min(right, static_cast<double>(target_->width())));
  const int y1 = static_cast<int>(std::min(bottom, static_cast<double>(target_->height())));
  if (x0 >= x1 || y0 >= y1) return;
  FlushLines();  // what came before lies under this
  if (mode_ == Mode::Plain) {
    painter_.fillRect(QRect(x0, y0, x1 - x0, y1 - y0), colour);
    return;
  }
  // The painter draws into the same memory; it keeps no copy of it to go stale.
  const QRgb pixel = colour.rgb();
  const qsizetype stride = target_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* row = reinterpret_cast<QRgb*>(target_->bits()) + y0 * stride;
  for (int y = y0; y < y1; ++y, row += stride) std::fill(row + x0, row + x1, pixel);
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
    FillDeviceRect(x, y, x + lineWidth_, y + lineWidth_, colour);
  }
}

const QtSurface::LaidOutText& QtSurface::LaidOut(std::string_view text) const {
  auto it = laidOut_.find(text);
  if (it == laidOut_.end()) {
    const QString string = ToQString(text);
    QStaticText laid(string);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font_);
    const QSizeF cell(QFontMetrics(font_).horizontalAdvance(string), fontHeight_);
    it = laidOut_.emplace(std::string(text), LaidOutText{std::move(laid), cell}).first;
  }
  return it->second;
}

Extent QtSurface::TextExtent(std::string_view text) const {
  const QSizeF cell = LaidOut(text).Cell;
  return Extent{cell.width() / ratio_, cell.height() / ratio_};
}

Extent QtSurface::AreaSize() const {
  return Extent{target_->width() / ratio_, target_->height() / ratio_};
}

void QtSurface::DrawText(std::string_view text, double x, double y) {
  const double left = x * ratio_;
  const double top = y * ratio_;
  if (!(left < target_->width() && top < target_->height() && left > -kWidestText &&
        top > -kWidestText)) {
    return;
  }
  FlushLines();
  painter_.setPen(current_);
  pen_ = QColor();
  if (mode_ == Mode::Plain) {
    painter_.drawText(QPointF(left, top + fontAscent_), ToQString(text));
  } else {
    painter_.drawStaticText(QPointF(left, top), LaidOut(text).Text);
  }
}

}  // namespace vevuvi
