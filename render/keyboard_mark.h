#pragma once

#include <string>

#include "render/drawing_surface.h"
#include "scene/movable.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The frame the keyboard mark draws around a movable thing, in client-area
// pixels: the object's whole arrow, its tip, the lens symbol, the focal mark,
// or the axis across the area.
struct MarkBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};
MarkBox KeyboardMarkBox(const SceneState& scene, Movable movable, Extent area);

// The short line that says which keys move the thing and which has the
// scene read aloud, e.g. "Lent: esquerra i dreta (Maj: de 10 en 10), Tab:
// següent, R: resum", with the coarse step of scene/movable.h; it fits the
// client area's width.
std::string KeyLine(Movable movable);

// Draws the keyboard mark over a scene already drawn: the frame around the
// thing the keys act on, and its key line at the top-left of the area, in
// the hint's colour. Not part of DrawScene: figures and mouse pictures never
// show it.
void DrawKeyboardMark(DrawingSurface& surface, const SceneState& scene, Movable movable);

// The same for the exercise's prediction mark, chosen by Tab while the image
// is hidden: the frame around the mark, or where the first arrow will put
// it, and the line "Predicció: fletxes (Maj: de 10 en 10), Tab: següent".
MarkBox PredictionMarkBox(const SceneState& scene);
std::string PredictionKeyLine();
void DrawPredictionKeyboardMark(DrawingSurface& surface, const SceneState& scene);

}  // namespace vevuvi
