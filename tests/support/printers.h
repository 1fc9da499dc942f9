#pragma once

#include <ostream>

#include "interaction/cursor_port.h"
#include "interaction/hit_test.h"
#include "interaction/mouse.h"
#include "support/scene_printers.h"

// How GoogleTest prints the mouse logic's values in a failure: by name, where
// it would print their bytes. Found by argument-dependent lookup, so they
// live in the values' namespace.
namespace vevuvi {

inline void PrintTo(Redraw redraw, std::ostream* out) {
  *out << (redraw == Redraw::Yes ? "Redraw::Yes" : "Redraw::No");
}

inline void PrintTo(CursorShape shape, std::ostream* out) {
  switch (shape) {
    case CursorShape::DefaultArrow: *out << "CursorShape::DefaultArrow"; return;
    case CursorShape::VerticalResize: *out << "CursorShape::VerticalResize"; return;
    case CursorShape::HorizontalResize: *out << "CursorShape::HorizontalResize"; return;
    case CursorShape::Move: *out << "CursorShape::Move"; return;
  }
  *out << "CursorShape(" << static_cast<int>(shape) << ")";
}

inline void PrintTo(Target target, std::ostream* out) {
  switch (target) {
    case Target::None: *out << "Target::None"; return;
    case Target::ObjectTip: *out << "Target::ObjectTip"; return;
    case Target::Object: *out << "Target::Object"; return;
    case Target::Lens: *out << "Target::Lens"; return;
    case Target::Focus: *out << "Target::Focus"; return;
    case Target::Axis: *out << "Target::Axis"; return;
    case Target::Prediction: *out << "Target::Prediction"; return;
  }
  *out << "Target(" << static_cast<int>(target) << ")";
}

}  // namespace vevuvi
