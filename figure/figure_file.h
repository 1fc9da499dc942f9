#pragma once

#include <optional>

#include "figure/figure_command.h"

namespace vevuvi {

// Writes the figure whole or not at all: it is made in memory, written to a
// temporary file beside the output and renamed into place, so that no
// half-written figure is ever left under the name and an old file stays
// whole until the new one replaces it.
std::optional<FigureError> WriteFigure(const FigureRequest& request);

}  // namespace vevuvi
