#pragma once

#include <optional>
#include <string>

// The page's side of the canvas surface, natively: a stand-in font whose
// advance grows with a label's characters and whose masks have ink in every
// byte, so that every label's cell is blended whole; and a canvas that
// takes the regions the surface puts and checks each against the picture.
namespace vevuvi::fuzz {

// The first region put outside its picture since the last call, described.
std::optional<std::string> TakeBrokenPut();

}  // namespace vevuvi::fuzz
