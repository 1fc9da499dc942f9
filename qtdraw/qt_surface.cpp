#include "qtdraw/qt_surface.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cmath>

#include "qtdraw/fonts.h"
#include "qtdraw/qt_convert.h"
#include "qtdraw/text_cell.h"
#include "raster/device_pixels.h"
#include "raster/line_pixels.h"
#include "raster/pixel_fill.h"

namespace vevuvi {

void QtSurface::setSystemColours(QColor background, QColor text) {
  background_ = background;
  current_ = text;
}

bool QtSurface::canDrawOn(QImage::Format format) {
  // The fast path writes 0xffRRGGBB words: right for each of these.
  return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
         format == QImage::Format_ARGB32_Premultiplied;
}

void QtSurface::begin(QImage& target, qreal devicePixelRatio) {
  target_ = &target;
  ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
  lineWidth_ = device_pixels::LineWidth(ratio_);
  if (fontRatio_ != ratio_) {
    font_ = WindowFont(ratio_);
    laidOut_.clear();
    stamps_.clear();
    fontRatio_ = ratio_;
  }
  painter_.begin(&target);
  // The painter draws into the same memory; it keeps no copy of it to go
  // stale, and nothing moves it before end().
  pixels_ = PixelImage{reinterpret_cast<std::uint32_t*>(target.bits()),
                       target.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)), target.width(), target.height()};
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setFont(font_);
}

void QtSurface::end() {
  painter_.end();
  target_ = nullptr;
  pixels_ = PixelImage{};
}

void QtSurface::Clear() {
  painter_.fillRect(target_->rect(), background_);
}

void QtSurface::SetColour(Colour colour) { current_ = ToQColor(colour); }

void QtSurface::DrawLine(double x1, double y1, double x2, double y2) {
  line(x1, y1, x2, y2, current_);
}

void QtSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  line(x1, y1, x2, y2, ToQColor(colour));
}

void QtSurface::SetLineStyle(LineStyle style) { style_ = style; }

void QtSurface::line(double x1, double y1, double x2, double y2, const QColor& colour) {
  const std::uint32_t pixel = colour.rgb();
  // The sloped lines' pixels as Qt's painter would set them, without its
  // cost per call, which was most of a drag's drawing. A run is mostly a
  // pixel or two, which std::fill's plain loop writes in fewer instructions
  // than FillRow's.
  ForEachLinePixels(
      x1, y1, x2, y2, ratio_, pixels_.Width, pixels_.Height, lineWidth_, style_ == LineStyle::Dotted,
      [&](const Rect& pixels) { fillDeviceRect(pixels, colour); },
      [&](int from, int to, int y) {
        std::uint32_t* row = pixels_.Bits + static_cast<std::ptrdiff_t>(y) * pixels_.Stride;
        std::fill(row + from, row + to, pixel);
      });
}

// Fills the device pixels `pixels`, cut to the image, straight into its memory.
void QtSurface::fillDeviceRect(const Rect& pixels, const QColor& colour) {
  FillDeviceRect(pixels_, pixels, colour.rgb());
}

const QtSurface::LaidOutText& QtSurface::laidOut(std::string_view text) const {
  auto it = laidOut_.find(text);
  if (it == laidOut_.end()) {
    const QString string = ToQString(text);
    QStaticText laid(string);
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font_);
    const QSizeF cell = TextCell(QFontMetrics(font_), string);
    it = laidOut_.emplace(std::string(text), LaidOutText{std::move(laid), cell}).first;
  }
  return it->second;
}

Extent QtSurface::TextExtent(std::string_view text) const {
  const QSizeF cell = laidOut(text).cell;
  return Extent{cell.width() / ratio_, cell.height() / ratio_};
}

Extent QtSurface::AreaSize() const {
  if (!target_) return Extent{0, 0};  // between pictures
  return Extent{target_->width() / ratio_, target_->height() / ratio_};
}

void QtSurface::DrawText(std::string_view text, double x, double y) {
  const double left = x * ratio_;
  const double top = y * ratio_;
  if (!device_pixels::TextMayShow(left, top, target_->width(), target_->height())) return;
  const QStaticText& laid = laidOut(text).text;
  if (stamps_.draw(*target_, text, laid, font_, current_, QPointF(left, top))) return;
  painter_.setPen(current_);
  painter_.drawStaticText(QPointF(left, top), laid);
}

}  // namespace vevuvi
