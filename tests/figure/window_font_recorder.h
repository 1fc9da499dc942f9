#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figure/vector_surface.h"
#include "render/colour.h"
#include "render/drawing_surface.h"
#include "support/recording_surface.h"

namespace vevuvi::testing {

// A recording surface whose font is the window's: the scene drawing asks it
// for the same text cells as the window and the figure surfaces, so that it
// places the labels where they do. Each call is logged as the plain
// recording surface logs it, for failure messages, and kept as an item with
// its effective colour and line style for comparison with a file.
class WindowFontRecorder final : public DrawingSurface {
 public:
  struct Item {
    enum class Kind { Line, Text } What = Kind::Line;
    Colour Ink;
    bool Dotted = false;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // a text's top-left corner is (X1, Y1)
    std::string Text;
  };

  explicit WindowFontRecorder(Extent area) { log_.area = area; }

  const std::vector<Item>& Items() const { return items_; }
  const std::vector<std::string>& Log() const { return log_.calls; }

  void Clear() override { log_.Clear(); }
  void SetColour(Colour colour) override {
    current_ = colour;
    log_.SetColour(colour);
  }
  void DrawLine(double x1, double y1, double x2, double y2) override {
    items_.push_back(Item{Item::Kind::Line, current_, dotted_, x1, y1, x2, y2, {}});
    log_.DrawLine(x1, y1, x2, y2);
  }
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override {
    items_.push_back(Item{Item::Kind::Line, colour, dotted_, x1, y1, x2, y2, {}});
    log_.DrawLine(x1, y1, x2, y2, colour);
  }
  void SetLineStyle(LineStyle style) override {
    dotted_ = style == LineStyle::Dotted;
    log_.SetLineStyle(style);
  }
  void DrawText(std::string_view text, double x, double y) override {
    items_.push_back(Item{Item::Kind::Text, current_, false, x, y, 0, 0, std::string(text)});
    log_.DrawText(text, x, y);
  }
  Extent TextExtent(std::string_view text) const override { return windowTextExtent(text); }
  Extent AreaSize() const override { return log_.AreaSize(); }

 private:
  RecordingSurface log_;
  std::vector<Item> items_;
  Colour current_;
  bool dotted_ = false;
};

}  // namespace vevuvi::testing
