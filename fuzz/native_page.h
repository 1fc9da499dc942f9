#pragma once

#include <optional>
#include <string>

// The page's side of the canvas surface, natively: a stand-in font whose
// advance grows with a label's characters and whose masks spread every
// coverage value over the whole cell, so that a label's blend reaches every
// pixel of it; and a canvas that takes the regions the surface puts and
// checks each against the picture.
namespace vevuvi::fuzz {

// The first region put outside its picture since the last call, described.
std::optional<std::string> TakeBrokenPut();

}  // namespace vevuvi::fuzz
