#include "web/glue/canvas_surface.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

// The page's side of the surface: `vevuviPage` (page.js) holds the canvas's
// 2D context. Coordinates are device pixels.
// clang-format off
EM_JS(void, vv_js_fill_rects, (const std::int32_t* rects, int count, int r, int g, int b), {
  const ctx = vevuviPage.ctx;
  const a = HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count);
  ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
  ctx.beginPath();
  for (let i = 0; i < a.length; i += 4) ctx.rect(a[i], a[i + 1], a[i + 2], a[i + 3]);
  ctx.fill();
});
EM_JS(void, vv_js_clear, (int width, int height), {
  const ctx = vevuviPage.ctx;
  ctx.fillStyle = vevuviPage.background;
  ctx.fillRect(0, 0, width, height);
});
EM_JS(void, vv_js_set_font, (int pixels), {
  vevuviPage.setFont(pixels);
});
EM_JS(double, vv_js_font_ascent, (), { return vevuviPage.fontAscent; });
EM_JS(double, vv_js_font_height, (), { return vevuviPage.fontHeight; });
EM_JS(double, vv_js_text_advance, (const char* text, int length), {
  return vevuviPage.ctx.measureText(UTF8ToString(text, length)).width;
});
EM_JS(void, vv_js_draw_text, (const char* text, int length, double x, double y, int r, int g, int b), {
  const ctx = vevuviPage.ctx;
  ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
  ctx.fillText(UTF8ToString(text, length), x, y);
});
// clang-format on

namespace vevuvi::web {

namespace {

// Beyond this many device pixels from the origin a line is cut to the canvas
// first, so that the rasteriser below never walks millions of pixels.
constexpr double kDirectRange = 16384;
// How far outside the canvas a cut line may still reach, in device pixels.
constexpr double kClipMargin = 64;
// No label is wider or taller than this many device pixels.
constexpr double kWidestText = 4096;
// The window font: 8.25 pt at 96 dpi, bold.
constexpr int kWindowFontPixels = 11;

}  // namespace

void CanvasSurface::Begin(int deviceWidth, int deviceHeight, double devicePixelRatio) {
  width_ = std::max(1, deviceWidth);
  height_ = std::max(1, deviceHeight);
  ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
  lineWidth_ = std::max(1, static_cast<int>(std::lround(ratio_)));
  UseFontForRatio();
}

void CanvasSurface::End() { Flush(); }

void CanvasSurface::UseFontForRatio() const {
  if (fontRatio_ == ratio_) return;
  vv_js_set_font(static_cast<int>(std::lround(kWindowFontPixels * ratio_)));
  fontAscent_ = vv_js_font_ascent();
  fontHeight_ = vv_js_font_height();
  advances_.clear();
  fontRatio_ = ratio_;
}

void CanvasSurface::Clear() {
  rects_.clear();  // covered anyway
  vv_js_clear(width_, height_);
}

void CanvasSurface::SetColour(Colour colour) { current_ = colour; }

void CanvasSurface::DrawLine(double x1, double y1, double x2, double y2) {
  Line(Segment{x1 * ratio_, y1 * ratio_, x2 * ratio_, y2 * ratio_}, current_);
}

void CanvasSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  Line(Segment{x1 * ratio_, y1 * ratio_, x2 * ratio_, y2 * ratio_}, colour);
}

void CanvasSurface::SetLineStyle(LineStyle style) { style_ = style; }

void CanvasSurface::Line(Segment s, Colour colour) {
  const bool extreme = !(std::abs(s.X1) < kDirectRange && std::abs(s.Y1) < kDirectRange &&
                         std::abs(s.X2) < kDirectRange && std::abs(s.Y2) < kDirectRange);
  if (extreme) {
    const auto cut = ClipSegment(s, Rect{-kClipMargin, -kClipMargin, width_ + kClipMargin,
                                         height_ + kClipMargin});
    if (!cut) return;
    s = *cut;
  }
  if (style_ == LineStyle::Dotted) {
    Dots(s, colour);
  } else if (!AxisParallel(s, colour)) {
    Sloped(s, colour);
  }
}

// Horizontal and vertical lines are exact rectangles of device pixels: the
// pixels the end points fall in and every pixel between, widened to the line
// width around the line, as the desktop program draws them.
bool CanvasSurface::AxisParallel(const Segment& s, Colour colour) {
  if (s.Y1 != s.Y2 && s.X1 != s.X2) return false;
  const double offset = (lineWidth_ - 1) / 2.0;
  const double left = std::floor(std::min(s.X1, s.X2) - offset);
  const double right = std::floor(std::max(s.X1, s.X2) - offset) + lineWidth_;
  const double top = std::floor(std::min(s.Y1, s.Y2) - offset);
  const double bottom = std::floor(std::max(s.Y1, s.Y2) - offset) + lineWidth_;
  FillDeviceRect(left, top, right, bottom, colour);
  return true;
}

// An aliased line: one square of the line width per device pixel step along
// the longer axis, on the pixel the line passes through at that step's
// centre. Squares in a row along the longer axis go out as one rectangle.
void CanvasSurface::Sloped(const Segment& s, Colour colour) {
  const bool alongX = std::abs(s.X2 - s.X1) >= std::abs(s.Y2 - s.Y1);
  // Walk in increasing major coordinate, in a frame where x is the major axis.
  double a1 = alongX ? s.X1 : s.Y1, b1 = alongX ? s.Y1 : s.X1;
  double a2 = alongX ? s.X2 : s.Y2, b2 = alongX ? s.Y2 : s.X2;
  if (a2 < a1) {
    std::swap(a1, a2);
    std::swap(b1, b2);
  }
  const double slope = (b2 - b1) / (a2 - a1);
  const double offset = (lineWidth_ - 1) / 2.0;
  const double majorSize = alongX ? width_ : height_;
  const double minorSize = alongX ? height_ : width_;
  // Only the steps that can reach into the canvas.
  const double first = std::max(std::floor(a1), -static_cast<double>(lineWidth_));
  const double last = std::min(std::floor(a2), majorSize + lineWidth_);
  const double bLow = std::min(b1, b2), bHigh = std::max(b1, b2);
  double runStart = 0, runMinor = 0;
  bool inRun = false;
  const auto emit = [&](double runEnd) {
    const double m0 = std::floor(runStart - offset), m1 = std::floor(runEnd - offset) + lineWidth_;
    const double n0 = std::floor(runMinor - offset), n1 = n0 + lineWidth_;
    if (n1 <= 0 || n0 >= minorSize) return;
    if (alongX) {
      FillDeviceRect(m0, n0, m1, n1, colour);
    } else {
      FillDeviceRect(n0, m0, n1, m1, colour);
    }
  };
  for (double a = first; a <= last; ++a) {
    const double centre = std::clamp(a + 0.5, a1, a2);
    const double minor = std::floor(std::clamp(b1 + (centre - a1) * slope, bLow, bHigh));
    if (inRun && minor == runMinor) continue;
    if (inRun) emit(a - 1);
    runStart = a;
    runMinor = minor;
    inRun = true;
  }
  if (inRun) emit(last);
}

// Square dots of one line width, one every three widths along the longer
// axis, each on whole device pixels.
void CanvasSurface::Dots(const Segment& s, Colour colour) {
  const double dx = s.X2 - s.X1;
  const double dy = s.Y2 - s.Y1;
  const double major = std::max(std::abs(dx), std::abs(dy));
  const double period = 3.0 * lineWidth_;
  const double offset = (lineWidth_ - 1) / 2.0;  // centres the square on the line
  const int count = static_cast<int>(major / period);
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

// Queues the device pixels [left, right) x [top, bottom), cut to the canvas.
void CanvasSurface::FillDeviceRect(double left, double top, double right, double bottom,
                                   Colour colour) {
  const double x0 = std::max(left, 0.0), y0 = std::max(top, 0.0);
  const double x1 = std::min(right, static_cast<double>(width_));
  const double y1 = std::min(bottom, static_cast<double>(height_));
  if (!(x0 < x1 && y0 < y1)) return;
  if (!rects_.empty() && !(rectsColour_ == colour)) Flush();
  rectsColour_ = colour;
  rects_.insert(rects_.end(), {static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                               static_cast<std::int32_t>(x1 - x0), static_cast<std::int32_t>(y1 - y0)});
}

void CanvasSurface::Flush() {
  if (rects_.empty()) return;
  vv_js_fill_rects(rects_.data(), static_cast<int>(rects_.size() / 4), rectsColour_.R,
                   rectsColour_.G, rectsColour_.B);
  rects_.clear();
}

Extent CanvasSurface::TextExtent(std::string_view text) const {
  UseFontForRatio();
  auto it = advances_.find(text);
  if (it == advances_.end()) {
    const double advance = vv_js_text_advance(text.data(), static_cast<int>(text.size()));
    it = advances_.emplace(std::string(text), advance).first;
  }
  return Extent{it->second / ratio_, fontHeight_ / ratio_};
}

Extent CanvasSurface::AreaSize() const { return Extent{width_ / ratio_, height_ / ratio_}; }

void CanvasSurface::DrawText(std::string_view text, double x, double y) {
  const double left = x * ratio_;
  const double top = y * ratio_;
  if (!(left < width_ && top < height_ && left > -kWidestText && top > -kWidestText)) return;
  Flush();  // what came before lies under the text
  vv_js_draw_text(text.data(), static_cast<int>(text.size()), left, top + fontAscent_, current_.R,
                  current_.G, current_.B);
}

}  // namespace vevuvi::web
