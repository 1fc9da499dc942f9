#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/clip.h"
#include "render/drawing_surface.h"

namespace vevuvi::web {

// The drawing surface on an HTML canvas of device pixels.
//
// A one-pixel line is one CSS pixel: round(devicePixelRatio) device pixels
// wide, on whole device pixels, so that it is crisp at every ratio. Lines are
// rasterised here, sloped ones included, into rectangles of whole device
// pixels; the page fills each colour's rectangles with one canvas call, so a
// redraw costs a few calls into the page instead of one per line.
class CanvasSurface final : public DrawingSurface {
 public:
  // Starts a picture on a canvas of `deviceWidth` x `deviceHeight` device
  // pixels at `devicePixelRatio`. End() hands the last rectangles over.
  void Begin(int deviceWidth, int deviceHeight, double devicePixelRatio);
  void End();

  void Clear() override;
  void SetColour(Colour colour) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetLineStyle(LineStyle style) override;
  void DrawText(std::string_view text, double x, double y) override;
  Extent TextExtent(std::string_view text) const override;
  Extent AreaSize() const override;

 private:
  void Line(Segment deviceSegment, Colour colour);
  bool AxisParallel(const Segment& s, Colour colour);
  void Sloped(const Segment& s, Colour colour);
  void Dots(const Segment& s, Colour colour);
  void FillDeviceRect(double left, double top, double right, double bottom, Colour colour);
  void Flush();
  void UseFontForRatio() const;

  int width_ = 1;   // device pixels
  int height_ = 1;  // device pixels
  double ratio_ = 1;
  int lineWidth_ = 1;  // device pixels
  Colour current_ = {0, 0, 0};
  LineStyle style_ = LineStyle::Solid;

  // Rectangles of one colour waiting for the page: x, y, width, height.
  std::vector<std::int32_t> rects_;
  Colour rectsColour_;

  // Text advances in device pixels, measured once per string and ratio.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  mutable std::unordered_map<std::string, double, TextHash, std::equal_to<>> advances_;
  mutable double fontRatio_ = 0;  // the ratio the page's font and advances_ are for
  mutable double fontAscent_ = 0;  // device pixels
  mutable double fontHeight_ = 0;  // device pixels
};

}  // namespace vevuvi::web
