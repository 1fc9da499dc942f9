#pragma once

#include <string_view>

#include "render/colour.h"
#include "scene/cursor_port.h"

namespace vevuvi {

enum class LineStyle { Solid, Dotted };

// The main window's client area as the scene drawing sees it. Coordinates are
// client-area pixels as doubles: fractional, negative or far outside the area
// are all accepted, and whatever falls outside is clipped away. No operation
// fails.
class DrawingSurface : public CursorPort {
 public:
  // Fills the whole area with the window background; keeps colour, style and cursor.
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
};

}  // namespace vevuvi
