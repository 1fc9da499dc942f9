#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "raster/clip.h"
#include "raster/coverage_blend.h"
#include "raster/text_cache.h"
#include "render/drawing_surface.h"

namespace vevuvi::web {

// The drawing surface on an HTML canvas of device pixels.
//
// A one-pixel line is one CSS pixel: round(devicePixelRatio) device pixels
// wide, on whole device pixels, so that it is crisp at every ratio. The whole
// picture is drawn here, into an image of the canvas's size in the module's
// memory, which the page puts on the canvas in one call when it is finished:
// a canvas call per line cost many times more than the line. Lines are
// aliased, on whole device pixels, sloped ones on the pixels the desktop
// window sets (raster/sloped_lines.h). Only what changed since the last picture is
// cleared and put on the canvas: the boxes drawn then and now. Each label is
// drawn once by the page's canvas text, in the window font, as a coverage
// mask, and blended from then on, in its place in the drawing order.
//
// The glue is plain C++ under emscripten, no Qt: its members are named as
// the plain libraries and their DrawingSurface name theirs (Begin, End).
class CanvasSurface final : public DrawingSurface {
 public:
  // Starts a picture on a canvas of `deviceWidth` x `deviceHeight` device
  // pixels at `devicePixelRatio`. End() puts it on the canvas.
  void Begin(int deviceWidth, int deviceHeight, double devicePixelRatio);
  void End();
  // The canvas lost its pixels (it was resized): the next End() puts the
  // whole picture.
  void CanvasCleared();

  void Clear() override;
  void SetColour(Colour colour) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetLineStyle(LineStyle style) override;
  void DrawText(std::string_view text, double x, double y) override;
  Extent TextExtent(std::string_view text) const override;
  Extent AreaSize() const override;

 private:
  void Line(double x1, double y1, double x2, double y2, Colour colour);
  void FillDeviceRect(const Rect& devicePixels, Colour colour);
  struct Box {  // device pixels [X0, X1) x [Y0, Y1)
    int X0, Y0, X1, Y1;
  };
  void Drawn(Box box) { drawn_.push_back(box); }
  void PutChanges();
  void FillBackground(std::uint32_t* from, std::size_t count);
  const CoverageMask& MaskFor(std::string_view text) const;
  double Advance(std::string_view text) const;
  void UseFontForRatio() const;

  int width_ = 0;   // device pixels
  int height_ = 0;  // device pixels
  double ratio_ = 1;
  int lineWidth_ = 1;  // device pixels
  Colour current_ = {0, 0, 0};
  LineStyle style_ = LineStyle::Solid;

  // The picture: RGBA bytes in canvas order, one word per device pixel.
  std::vector<std::uint32_t> pixels_;
  // Outside the boxes drawn since the last Clear() the picture is all
  // background, unless `fresh_` (a new size); the boxes the Clear()s of this
  // picture reset are what else changed since the last put.
  std::vector<Box> drawn_;
  std::vector<Box> undrawn_;
  bool fresh_ = true;
  bool putWhole_ = true;
  std::vector<std::int32_t> changes_;  // x, y, width, height of each region to put

  // Per string, for the current ratio: the advance in device pixels and the
  // coverage mask, each made on first use.
  mutable TextCache<double> advances_;
  mutable TextCache<CoverageMask> masks_;
  mutable double fontRatio_ = 0;  // the ratio the page's font and advances_ are for
  mutable double fontAscent_ = 0;  // device pixels
  mutable double fontHeight_ = 0;  // device pixels
};

}  // namespace vevuvi::web
