#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vevuvi {

// A double from the whole of `text` in the C form ("-12.5", "1e-3"), with no
// spaces, sign '+' or hexadecimal; none for anything else or out of range.
std::optional<double> ReadDecimal(std::string_view text);

// The shortest C form of `value` that reads back as the same double.
std::string ShortestDecimal(double value);

}  // namespace vevuvi
