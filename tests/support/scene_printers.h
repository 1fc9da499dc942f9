/*
 * Turns the scene's enums and measures into readable text for failing tests. Enums are named
 * either by one comparison or by using the value as an index into a table of names, and the
 * measures are written field by field. The printer for the whole set of measures calls the
 * printers for its parts, so a change to those also changes its output.
 */
#pragma once

#include <ostream>

#include "scene/image.h"
#include "scene/measures.h"
#include "scene/movable.h"

// How GoogleTest prints the scene's values in a failure: by name, where it
// would print their bytes ("4-byte object <01-00 00-00>"). Found by
// argument-dependent lookup, so they live in the values' namespace.
namespace vevuvi {

inline void PrintTo(ArrowDirection direction, std::ostream* out) {
  *out << (direction == ArrowDirection::Up ? "ArrowDirection::Up" : "ArrowDirection::Down");
}

inline void PrintTo(NoImage reason, std::ostream* out) {
  // The names stand in the order of the enumerators' values, counted from 0. The index is not
  // checked, so a new or moved enumerator needs the same change here.
  static const char* const kNames[] = {"NoImage::ObjectAtLens", "NoImage::ObjectAtFocus", "NoImage::RaysCoincide",
                                       "NoImage::TooFar", "NoImage::TooTall"};
  *out << kNames[static_cast<int>(reason)];
}

inline void PrintTo(Movable movable, std::ostream* out) {
  static const char* const kNames[] = {"Movable::Object", "Movable::ObjectHeight", "Movable::Lens", "Movable::Focus",
                                       "Movable::Axis"};
  *out << kNames[static_cast<int>(movable)];
}

inline void PrintTo(SignConvention convention, std::ostream* out) {
  *out << (convention == SignConvention::Help ? "SignConvention::Help" : "SignConvention::Cartesian");
}

inline void PrintTo(const ImageMeasures& image, std::ostream* out) {
  static const char* const kOrientations[] = {"upright", "inverted", "flat"};
  static const char* const kSizes[] = {"larger", "smaller", "same size"};
  *out << "{distance " << image.Distance << ", height " << image.Height << ", magnification "
       << image.Magnification << ", " << (image.Kind == ImageKind::Real ? "real" : "virtual") << ", "
       << kOrientations[static_cast<int>(image.Orientation)] << ", " << kSizes[static_cast<int>(image.Size)] << "}";
}

inline void PrintTo(const SceneMeasures& measures, std::ostream* out) {
  PrintTo(measures.Convention, out);
  *out << " {object distance " << measures.ObjectDistance << ", focal length " << measures.FocalLength
       << ", object height " << measures.ObjectHeight << ", image ";
  // Image holds either the measures of an image or the reason there is none; std::get throws if it
  // holds neither.
  if (const auto* image = std::get_if<ImageMeasures>(&measures.Image)) PrintTo(*image, out);
  else PrintTo(std::get<NoImage>(measures.Image), out);
  *out << "}";
}

}  // namespace vevuvi
