#pragma once

#include "interaction/cursor_port.h"

namespace vevuvi::test {

// A cursor port that remembers the shape last set and counts the sets: in
// the window every set is a request to the window system.
class FakeCursor final : public CursorPort {
 public:
  void SetCursorShape(CursorShape newShape) override {
    shape = newShape;
    ++sets;
  }
  CursorShape shape = CursorShape::DefaultArrow;
  int sets = 0;
};

}  // namespace vevuvi::test
