#pragma once

#include "render/drawing_surface.h"
#include "scene/scene_state.h"

namespace vevuvi {

// Labels and the hover hint, as the program shows them.
namespace texts {
inline constexpr const char* Focus = "Focus";
inline constexpr const char* Lens = "Lent";
inline constexpr const char* Object = "Objecte";
inline constexpr const char* Image = "Imatge";
inline constexpr const char* VirtualImage = "Imatge virtual";
inline constexpr const char* HoverHint = "Prem butó esquerra i arrossega";
// The points on the axis that the measures mark: the object and image focal
// points and the points twice as far from the lens.
inline constexpr const char* ObjectFocus = "F";
inline constexpr const char* ImageFocus = "F′";
inline constexpr const char* ObjectTwiceFocal = "2F";
inline constexpr const char* ImageTwiceFocal = "2F′";
}  // namespace texts

// Fixed extents of the drawing, in pixels. They do not follow the window size:
// enlarging the window shows more of the same picture.
namespace layout {
inline constexpr double GridStep = 25;        // spacing and first line of the grid
inline constexpr double GridWidth = 640;      // grid runs from x 0 to here
inline constexpr double GridHeight = 480;     // and from y 0 to here
inline constexpr double FarX = 1300;          // right end of the axis and every ray
inline constexpr double FocalMarkHalf = 5;    // half-height of a focal mark
inline constexpr double LensHalf = 130;       // half-height of the lens symbol
inline constexpr double HeadStroke = 10;      // reach of an arrowhead stroke
inline constexpr double LabelRowY = 20;       // top edge of the label row
}  // namespace layout

// Whether a picture shows the image the lens forms: an exercise sheet leaves
// it, its label and its construction lines to the student.
enum class ImageShown { Yes, No };

// Clears the surface and draws the whole scene from `scene` and `switches`:
// grid, axis and focal marks, lens, object, rays and image, hover hint; with
// the measures shown, also the 2F marks and the labels of the four points on
// the axis. Every
// front end draws the scene through this one function; the image is computed
// afresh on every call.
void DrawScene(DrawingSurface& surface, const SceneState& scene, const Switches& switches,
               ImageShown image = ImageShown::Yes);

}  // namespace vevuvi
