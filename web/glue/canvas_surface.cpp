#include "web/glue/canvas_surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "raster/coverage_blend.h"
#include "raster/device_pixels.h"
#include "raster/line_pixels.h"
#include "raster/pixel_fill.h"
#include "render/window_metrics.h"
#include "web/glue/canvas_page.h"

namespace vevuvi::web {

namespace {

// Room around a label's cell in its mask, in device pixels, for glyphs that
// reach out of it.
constexpr int kMaskPadding = 2;
// The changed pixels are put on the canvas in bands of this many rows, each
// as wide as its changes; bands alike are put as one.
constexpr int kBandRows = 32;

// A colour as a canvas pixel: the bytes R, G, B, A in memory.
std::uint32_t Pixel(Colour c) {
  return 0xff000000u | (std::uint32_t{c.B} << 16) | (std::uint32_t{c.G} << 8) | c.R;
}

}  // namespace

void CanvasSurface::Begin(int deviceWidth, int deviceHeight, double devicePixelRatio) {
  deviceWidth = std::max(1, deviceWidth);
  deviceHeight = std::max(1, deviceHeight);
  if (deviceWidth != width_ || deviceHeight != height_ || pixels_.empty()) {
    width_ = deviceWidth;
    height_ = deviceHeight;
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    fresh_ = true;
    putWhole_ = true;
  }
  ratio_ = devicePixelRatio > 0 ? devicePixelRatio : 1;
  lineWidth_ = device_pixels::LineWidth(ratio_);
  UseFontForRatio();
}

void CanvasSurface::CanvasCleared() { putWhole_ = true; }

void CanvasSurface::End() {
  PutChanges();
  vv_js_present(pixels_.data(), width_, height_, changes_.data(), static_cast<int>(changes_.size() / 4));
  undrawn_.clear();
  putWhole_ = false;
}

// The regions to put: the whole picture, or bands of rows as wide as the
// boxes cleared and drawn in them.
void CanvasSurface::PutChanges() {
  changes_.clear();
  if (putWhole_) {
    changes_.insert(changes_.end(), {0, 0, width_, height_});
    return;
  }
  const int bands = (height_ + kBandRows - 1) / kBandRows;
  std::vector<int> left(static_cast<std::size_t>(bands), width_), right(static_cast<std::size_t>(bands), 0);
  for (const std::vector<Box>* boxes : {&undrawn_, &drawn_}) {
    for (const Box& b : *boxes) {
      for (int band = b.Y0 / kBandRows; band * kBandRows < b.Y1; ++band) {
        left[band] = std::min(left[band], b.X0);
        right[band] = std::max(right[band], b.X1);
      }
    }
  }
  // Much of the picture changed: one put of it all.
  std::size_t changed = 0;
  for (int band = 0; band < bands; ++band) {
    if (left[band] < right[band]) changed += static_cast<std::size_t>(right[band] - left[band]) * kBandRows;
  }
  if (changed > pixels_.size() / 2) {
    changes_.insert(changes_.end(), {0, 0, width_, height_});
    return;
  }
  for (int band = 0; band < bands; ++band) {
    if (left[band] >= right[band]) continue;
    const int top = band * kBandRows, bottom = std::min(height_, top + kBandRows);
    const std::size_t n = changes_.size();
    if (n && changes_[n - 4] == left[band] && changes_[n - 4] + changes_[n - 2] == right[band] &&
        changes_[n - 3] + changes_[n - 1] == top) {
      changes_[n - 1] += bottom - top;  // the band above is alike: one region
    } else {
      changes_.insert(changes_.end(), {left[band], top, right[band] - left[band], bottom - top});
    }
  }
}

void CanvasSurface::UseFontForRatio() const {
  if (fontRatio_ == ratio_) return;
  vv_js_set_font(static_cast<int>(std::lround(kWindowFontPixels * ratio_)));
  fontAscent_ = vv_js_font_ascent();
  fontHeight_ = vv_js_font_height();
  advances_.clear();
  masks_.clear();
  fontRatio_ = ratio_;
}

void CanvasSurface::FillBackground(std::uint32_t* from, std::size_t count) {
  // The page's background is white, one byte value: a bulk memory fill.
  std::memset(from, 0xff, count * sizeof(std::uint32_t));
}

// Only the boxes drawn since the last Clear() need the background again,
// unless the picture is new; where they are many rows (a grid) or much of
// the picture, one fill of the whole picture is quicker.
void CanvasSurface::Clear() {
  std::size_t cost = 0;  // in pixels: a row's fill costs about 16 pixels' more
  for (const Box& b : drawn_) {
    cost += static_cast<std::size_t>(b.X1 - b.X0 + 16) * static_cast<std::size_t>(b.Y1 - b.Y0);
  }
  if (fresh_ || cost > pixels_.size() / 4) {
    FillBackground(pixels_.data(), pixels_.size());
    undrawn_.insert(undrawn_.end(), drawn_.begin(), drawn_.end());
    drawn_.clear();
    fresh_ = false;
    return;
  }
  for (const Box& b : drawn_) {
    for (int y = b.Y0; y < b.Y1; ++y) {
      FillBackground(pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + b.X0, b.X1 - b.X0);
    }
  }
  undrawn_.insert(undrawn_.end(), drawn_.begin(), drawn_.end());
  drawn_.clear();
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
  const std::uint32_t pixel = Pixel(colour);
  ForEachLinePixels(
      x1, y1, x2, y2, ratio_, width_, height_, lineWidth_, style_ == LineStyle::Dotted,
      [&](const Rect& pixels) { FillDeviceRect(pixels, colour); },
      [&](int from, int to, int y) {
        std::uint32_t* row = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + from, row + to, pixel);
        Drawn({from, y, to, y + 1});
      });
}

// Fills the device pixels [left, right) x [top, bottom), cut to the canvas.
void CanvasSurface::FillDeviceRect(const Rect& r, Colour colour) {
  const int x0 = CutToImage(r.Left, width_), y0 = CutToImage(r.Top, height_);
  const int x1 = CutToImage(r.Right, width_), y1 = CutToImage(r.Bottom, height_);
  if (x0 >= x1 || y0 >= y1) return;
  Drawn({x0, y0, x1, y1});  // the next picture clears and puts it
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

const CoverageMask& CanvasSurface::MaskFor(std::string_view text) const {
  auto it = masks_.find(text);
  if (it == masks_.end()) {
    CoverageMask mask;
    mask.Width = static_cast<int>(std::ceil(Advance(text))) + 2 * kMaskPadding;
    mask.Height = static_cast<int>(std::ceil(fontHeight_)) + 2 * kMaskPadding;
    mask.Coverage.resize(static_cast<std::size_t>(mask.Width) * static_cast<std::size_t>(mask.Height));
    vv_js_text_mask(text.data(), static_cast<int>(text.size()), mask.Coverage.data(), mask.Width,
                    mask.Height, kMaskPadding, kMaskPadding + fontAscent_);
    FindInk(mask);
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
  const CoverageMask& mask = MaskFor(text);
  const int originX = static_cast<int>(std::floor(left)) - kMaskPadding;
  const int originY = static_cast<int>(std::floor(top)) - kMaskPadding;
  const int fromX = std::max(0, -originX), toX = std::min(mask.Width, width_ - originX);
  const int fromY = std::max(0, -originY), toY = std::min(mask.Height, height_ - originY);
  if (fromX >= toX || fromY >= toY) return;
  Drawn({originX + fromX, originY + fromY, originX + toX, originY + toY});
  BlendMask(PixelImage{pixels_.data(), width_, width_, height_}, mask, originX, originY, Pixel(current_));
}

}  // namespace vevuvi::web
