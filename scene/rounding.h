#pragma once

#include <cstdint>
#include <optional>

namespace vevuvi {

// Rounds to the nearest integer, an exact half going to the even neighbour
// (158.5 -> 158, 159.5 -> 160, -108.5 -> -108). Independent of the
// floating-point environment's rounding mode.
double RoundHalfEven(double value);

// The one narrowing to a 16-bit value used by the whole program: rounded half
// to even, then checked against -32768..32767 before any conversion, because
// converting an out-of-range double to an integer is undefined behaviour.
// Empty for NaN, infinities and anything that rounds outside the range.
std::optional<std::int16_t> RoundToInt16(double value);

// The same rounding, but saturating at the range limits (NaN gives 0). For
// values where a clamped result is still meaningful, like a text position.
std::int16_t RoundToInt16Clamped(double value);

}  // namespace vevuvi
