#include "web/glue/canvas_surface.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/device_pixels.h"
#include "raster/pixel_fill.h"
#include "raster/sloped_lines.h"
#include "render/window_metrics.h"

// The page's side of the surface: `Module.canvasSurface` (page/surface.js)
// holds the canvas.
// Coordinates and sizes are device pixels.
// clang-format off
EM_JS(void, vv_js_present, (const std::uint32_t* pixels, int width, int height), {
  Module.canvasSurface.present(HEAPU8, pixels, width, height);
});
EM_JS(void, vv_js_set_font, (int pixels), {
  Module.canvasSurface.setFont(pixels);
});
EM_JS(double, vv_js_font_ascent, (), { return Module.canvasSurface.fontAscent; });
EM_JS(double, vv_js_font_height, (), { return Module.canvasSurface.fontHeight; });
EM_JS(double, vv_js_text_advance, (const char* text, int length), {
  return Module.canvasSurface.textAdvance(UTF8ToString(text, length));
});
EM_JS(void, vv_js_text_mask, (const char* text, int length, std::uint8_t* coverage, int width, int height,
                              double x, double baseline), {
  Module.canvasSurface.textMask(UTF8ToString(text, length), HEAPU8, coverage, width, height, x, baseline);
});
// clang-format on

namespace vevuvi::web {

namespace {

// Room around a label's cell in its mask, in device pixels, for glyphs that
// reach out of it.
constexpr int kMaskPadding = 2;

// A colour as a canvas pixel: the bytes R, G, B, A in memory.
std::uint32_t Pixel(Colour c) {
  return 0xff000000u | (std::uint32_t{c.B} << 16) | (std::uint32_t{c.G} << 8) | c.R;
}

// `colour` over `pixel` at coverage `alpha` of 255.
std::uint32_t Blend(std::uint32_t pixel, Colour colour, unsigned alpha) {
  const auto mix = [&](unsigned over, unsigned shift) {
    const unsigned under = (pixel >> shift) & 0xff;
    return ((over * alpha + under * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xff000000u | mix(colour.B, 16) | mix(colour.G, 8) | mix(colour.R, 0);
}

}  // namespace

void CanvasSurface::Begin(int deviceWidth, int deviceHeight, double devicePixelRatio) {
  width_ = std::max(1, deviceWidth);
  height_ = std::max(1, deviceHeight);
  ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
  lineWidth_ = device_pixels::LineWidth(ratio_);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  UseFontForRatio();
}

void CanvasSurface::End() { vv_js_present(pixels_.data(), width_, height_); }

void CanvasSurface::UseFontForRatio() const {
  if (fontRatio_ == ratio_) return;
  vv_js_set_font(static_cast<int>(std::lround(kWindowFontPixels * ratio_)));
  fontAscent_ = vv_js_font_ascent();
  fontHeight_ = vv_js_font_height();
  advances_.clear();
  masks_.clear();
  fontRatio_ = ratio_;
}

void CanvasSurface::Clear() {
  // White, the usual background, is one byte value: one bulk memory fill.
  if (background_ == 0xffffffffu) {
    std::memset(pixels_.data(), 0xff, pixels_.size() * sizeof(std::uint32_t));
  } else {
    std::fill(pixels_.begin(), pixels_.end(), background_);
  }
}

void CanvasSurface::SetColour(Colour colour) { current_ = colour; }

void CanvasSurface::DrawLine(double x1, double y1, double x2, double y2) {
  Line(x1, y1, x2, y2, current_);
}

void CanvasSurface::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  Line(x1, y1, x2, y2, colour);
}

void CanvasSurface::SetLineStyle(LineStyle style) { style_ = style; }

// Horizontal and vertical lines are exact rectangles of device pixels, and
// dots squares of the line width, as the desktop program draws them; sloped
// lines, and points one pixel wide, take the window's own pixels.
void CanvasSurface::Line(double x1, double y1, double x2, double y2, Colour colour) {
  const auto s = device_pixels::DeviceLine(x1, y1, x2, y2, ratio_, width_, height_);
  if (!s) return;
  if (style_ == LineStyle::Dotted) {
    device_pixels::ForEachDot(*s, lineWidth_, [&](const Rect& dot) { FillDeviceRect(dot, colour); });
    return;
  }
  const bool point = s->X1 == s->X2 && s->Y1 == s->Y2;
  if (lineWidth_ > 1 || !point) {
    if (const auto pixels = device_pixels::AxisParallelPixels(*s, lineWidth_)) {
      FillDeviceRect(*pixels, colour);
      return;
    }
  }
  const std::uint32_t pixel = Pixel(colour);
  ForEachWindowLineSpan(s->X1, s->Y1, s->X2, s->Y2, lineWidth_, width_, height_, [&](int from, int to, int y) {
    std::uint32_t* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + from, row + to, pixel);
  });
}

// Fills the device pixels [left, right) x [top, bottom), cut to the canvas.
void CanvasSurface::FillDeviceRect(const Rect& r, Colour colour) {
  vevuvi::FillDeviceRect(PixelImage{pixels_.data(), width_, width_, height_}, r, Pixel(colour));
}

double CanvasSurface::Advance(std::string_view text) const {
  UseFontForRatio();
  auto it = advances_.find(text);
  if (it == advances_.end()) {
    it = advances_.emplace(std::string(text), vv_js_text_advance(text.data(), static_cast<int>(text.size())))
             .first;
  }
  return it->second;
}

const CanvasSurface::Mask& CanvasSurface::MaskFor(std::string_view text) const {
  auto it = masks_.find(text);
  if (it == masks_.end()) {
    Mask mask;
    mask.Width = static_cast<int>(std::ceil(Advance(text))) + 2 * kMaskPadding;
    mask.Height = static_cast<int>(std::ceil(fontHeight_)) + 2 * kMaskPadding;
    mask.Coverage.resize(static_cast<std::size_t>(mask.Width) * static_cast<std::size_t>(mask.Height));
    vv_js_text_mask(text.data(), static_cast<int>(text.size()), mask.Coverage.data(), mask.Width,
                    mask.Height, kMaskPadding, kMaskPadding + fontAscent_);
    it = masks_.emplace(std::string(text), std::move(mask)).first;
  }
  return it->second;
}

Extent CanvasSurface::TextExtent(std::string_view text) const {
  return Extent{Advance(text) / ratio_, fontHeight_ / ratio_};
}

Extent CanvasSurface::AreaSize() const { return Extent{width_ / ratio_, height_ / ratio_}; }

// The label's mask blended in the current colour, its cell's top-left corner
// on the device pixel the point falls in.
void CanvasSurface::DrawText(std::string_view text, double x, double y) {
  const double left = x * ratio_;
  const double top = y * ratio_;
  if (!device_pixels::TextMayShow(left, top, width_, height_)) return;
  const Mask& mask = MaskFor(text);
  const int originX = static_cast<int>(std::floor(left)) - kMaskPadding;
  const int originY = static_cast<int>(std::floor(top)) - kMaskPadding;
  const int fromX = std::max(0, -originX), toX = std::min(mask.Width, width_ - originX);
  const int fromY = std::max(0, -originY), toY = std::min(mask.Height, height_ - originY);
  for (int my = fromY; my < toY; ++my) {
    const std::uint8_t* coverage = mask.Coverage.data() + static_cast<std::ptrdiff_t>(my) * mask.Width;
    std::uint32_t* row = pixels_.data() + static_cast<std::ptrdiff_t>(originY + my) * width_ + originX;
    for (int mx = fromX; mx < toX; ++mx) {
      if (coverage[mx] == 0) continue;
      row[mx] = coverage[mx] == 255 ? Pixel(current_) : Blend(row[mx], current_, coverage[mx]);
    }
  }
}

}  // namespace vevuvi::web
