#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vevuvi {

// A raster surface's per-label data (a layout, an advance, a glyph mask),
// looked up by string_view, without making a string on every label drawn.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename T>
using TextCache = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace vevuvi
