#pragma once

#include <string_view>

#include "render/colour.h"

namespace vevuvi {

enum class LineStyle { Solid, Dotted };

// A width and a height in client-area pixels.
struct Extent {
  double Width = 0;
  double Height = 0;
};

// The main window's client area as the scene drawing sees it. Coordinates are
// client-area pixels as doubles: fractional, negative or far outside the area
// are all accepted, and whatever falls outside is clipped away. No operation
// fails.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  // Fills the whole area with the window background; keeps colour and style.
  virtual void Clear() = 0;
  // The colour of later DrawLine calls without a colour and of DrawText.
  virtual void SetColour(Colour colour) = 0;
  // A one-pixel line in the current line style and colour.
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  // The same in `colour`, for this line only; the current colour stays.
  virtual void DrawLine(double x1, double y1, double x2, double y2, Colour colour) = 0;
  virtual void SetLineStyle(LineStyle style) = 0;
  // One line of UTF-8 text in the window font and the current colour, the
  // top-left corner of its text cell at (x, y).
  virtual void DrawText(std::string_view text, double x, double y) = 0;

  // The text cell DrawText would fill for `text`: its advance and the font's
  // line height. Only the surface knows its font.
  virtual Extent TextExtent(std::string_view text) const = 0;
  // The size of the visible area; drawing beyond it is clipped.
  virtual Extent AreaSize() const = 0;
};

}  // namespace vevuvi
