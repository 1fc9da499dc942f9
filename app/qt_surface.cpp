#include "app/qt_surface.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

#include "app/fonts.h"
#include "render/clip.h"

namespace vevuvi {

namespace {

QColor ToQColor(Colour c) { return QColor(c.R, c.G, c.B); }

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

namespace device_geometry {

QFont Font(qreal ratio) {
  QFont font = WindowFont();
  font.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * ratio)));
  return font;
}

QSizeF TextCell(const QFontMetrics& metrics, const QString& text) {
  const QRect ink = metrics.boundingRect(text);
  return QSizeF(std::max(metrics.horizontalAdvance(text), ink.x() + ink.width()), metrics.height());
}

}  // namespace device_geometry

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
  lineWidth_ = device_pixels::LineWidth(ratio_);
  if (fontRatio_ != ratio_) {
    font_ = device_geometry::Font(ratio_);
    laidOut_.clear();
    stamps_.clear();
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
  const auto s = device_pixels::DeviceLine(x1, y1, x2, y2, ratio_, target_->width(), target_->height());
  if (!s) return;
  if (style_ == LineStyle::Dotted) {
    device_pixels::ForEachDot(*s, lineWidth_, [&](const Rect& dot) { FillDeviceRect(dot, colour); });
    return;
  }
  // Points of one pixel are left to Qt.
  const bool point = s->X1 == s->X2 && s->Y1 == s->Y2;
  if (lineWidth_ > 1 || !point) {
    if (const auto pixels = device_pixels::AxisParallelPixels(*s, lineWidth_)) {
      FillDeviceRect(*pixels, colour);
      return;
    }
  }
  if (pendingColour_ != colour) FlushLines();
  pendingColour_ = colour;
  pending_.emplace_back(s->X1, s->Y1, s->X2, s->Y2);
}

void QtSurface::FlushLines() {
  if (pending_.empty()) return;
  // Cosmetic (width 0) is exactly one device pixel; wider pens are whole
  // device pixels.
  if (pen_ != pendingColour_) {
    QPen pen(pendingColour_, lineWidth_ == 1 ? 0 : lineWidth_);
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    pen_ = pendingColour_;
  }
  painter_.drawLines(pending_.data(), static_cast<int>(pending_.size()));
  pending_.clear();
}

// Fills the device pixels `pixels`, cut to the image, straight into its memory.
void QtSurface::FillDeviceRect(const Rect& pixels, const QColor& colour) {
  const int x0 = static_cast<int>(std::max(pixels.Left, 0.0));
  const int y0 = static_cast<int>(std::max(pixels.Top, 0.0));
  const int x1 = static_cast<int>(std::min(pixels.Right, static_cast<double>(target_->width())));
  const int y1 = static_cast<int>(std::min(pixels.Bottom, static_cast<double>(target_->height())));
  if (x0 >= x1 || y0 >= y1) return;
  FlushLines();  // what came before lies under this
  // The painter draws into the same memory; it keeps no copy of it to go stale.
  const QRgb pixel = colour.rgb();
  const qsizetype stride = target_->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* row = reinterpret_cast<QRgb*>(target_->bits()) + y0 * stride;
  if (x1 - x0 <= 2) {
    // A vertical line, the grid's most of all: a call per row would cost
    // several times its pixels.
    QRgb* const end = row + (y1 - y0) * stride + x0;
    const bool two = x1 - x0 == 2;
    for (QRgb* p = row + x0; p != end; p += stride) {
      p[0] = pixel;
      if (two) p[1] = pixel;
    }
    return;
  }
  for (int y = y0; y < y1; ++y, row += stride) std::fill(row + x0, row + x1, pixel);
}

const QtSurface::LaidOutText& QtSurface::LaidOut(std::string_view text) const {
  auto it = laidOut_.find(text);
  if (it == laidOut_.end()) {
    const QString string = ToQString(text);
    QStaticText laid(string);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font_);
    const QSizeF cell = device_geometry::TextCell(QFontMetrics(font_), string);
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
  if (!device_pixels::TextMayShow(left, top, target_->width(), target_->height())) return;
  FlushLines();
  const QStaticText& laid = LaidOut(text).Text;
  if (stamps_.draw(*target_, text, laid, font_, current_, QPointF(left, top))) return;
  painter_.setPen(current_);
  pen_ = QColor();
  painter_.drawStaticText(QPointF(left, top), laid);
}

}  // namespace vevuvi
