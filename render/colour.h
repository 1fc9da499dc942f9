#pragma once

#include <array>
#include <cstdint>

namespace vevuvi {

struct Colour {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  friend constexpr bool operator==(Colour, Colour) = default;
};

// The scene's palette, the classic 16-colour dark tones, so that each element
// keeps its colour on any theme.
namespace colours {
inline constexpr Colour Grey{128, 128, 128};      // grid
inline constexpr Colour Black{0, 0, 0};           // axis, focal marks, "Focus"
inline constexpr Colour DarkBlue{0, 0, 128};      // object, "Objecte"
inline constexpr Colour DarkGreen{0, 128, 0};     // rays, construction lines
inline constexpr Colour DarkRed{128, 0, 0};       // image, its label, the hint
inline constexpr Colour DarkYellow{128, 128, 0};  // lens, "Lent"
inline constexpr Colour Purple{128, 0, 128};      // the exercise's prediction mark
// Every colour the scene draws in.
inline constexpr std::array<Colour, 7> All{Grey, Black, DarkBlue, DarkGreen, DarkRed, DarkYellow, Purple};
// The background the palette was chosen for.
inline constexpr Colour White{255, 255, 255};
}  // namespace colours

}  // namespace vevuvi
