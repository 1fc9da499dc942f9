#pragma once

namespace vevuvi {

// The pointer shapes the main window shows: what lies under the pointer can be
// dragged sideways (horizontal arrow), up and down (vertical arrow), or
// either way (the four-way arrow of the exercise's mark).
enum class CursorShape { DefaultArrow, VerticalResize, HorizontalResize, Move };

// The window's cursor as the mouse logic drives it. The widget that owns the
// cursor implements it.
class CursorPort {
 public:
  virtual ~CursorPort() = default;
  virtual void SetCursorShape(CursorShape shape) = 0;
};

}  // namespace vevuvi
