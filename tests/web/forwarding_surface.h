#pragma once

#include <string_view>

#include "render/drawing_surface.h"

namespace vevuvi::web_testing {

// A surface that hands every call on to another; the tests override the
// calls they watch or leave out.
class ForwardingSurface : public DrawingSurface {
 public:
  explicit ForwardingSurface(DrawingSurface& surface) : surface_(surface) {}
  void Clear() override { surface_.Clear(); }
  void SetColour(Colour colour) override { surface_.SetColour(colour); }
  void DrawLine(double x1, double y1, double x2, double y2) override { surface_.DrawLine(x1, y1, x2, y2); }
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override {
    surface_.DrawLine(x1, y1, x2, y2, colour);
  }
  void SetLineStyle(LineStyle style) override { surface_.SetLineStyle(style); }
  void DrawText(std::string_view text, double x, double y) override { surface_.DrawText(text, x, y); }
  Extent TextExtent(std::string_view text) const override { return surface_.TextExtent(text); }
  Extent AreaSize() const override { return surface_.AreaSize(); }

 private:
  DrawingSurface& surface_;
};

}  // namespace vevuvi::web_testing
