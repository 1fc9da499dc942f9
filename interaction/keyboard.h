#pragma once

#include "interaction/mouse.h"
#include "scene/movable.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The keyboard's way into the scene, a second one beside the mouse: Tab and
// Shift+Tab choose one of the five movable things, the arrows move it. The
// keys act only while the scene has the keyboard focus; the front end says
// when it has.

// An arrow press moves by kKeyStep, with Shift by kCoarseKeyStep
// (scene/movable.h, where the key line reads them too).

enum class Arrow { Left, Right, Up, Down };
enum class TabDirection { Forward, Backward };

// What the keys act on, and whether the mark that shows it is on the screen.
// The mark shows while the keyboard is in use and goes with the mouse.
struct KeyboardState {
  Movable Chosen = Movable::Object;
  bool MarkVisible = false;
  bool PredictionChosen = false;  // the exercise's mark, in place of Chosen
};

// The things Tab stops at, in order: the five movable things but those the
// exercise fixes, then, while the image is hidden, the prediction mark.

// The focus arrives by Tab (the first thing) or by Shift+Tab (the last); the
// mark shows.
void EnterByTab(KeyboardState& keys, const SceneState& scene, TabDirection direction);

// Tab or Shift+Tab inside the scene: with the mark hidden, shows it on the
// thing chosen already; with it shown, chooses the next or previous thing.
// Returns true; past the last or before the first it changes nothing and
// returns false: the focus leaves the scene.
[[nodiscard]] bool ChooseNext(KeyboardState& keys, const SceneState& scene, TabDirection direction);

// Whether `arrow` moves `movable`: left and right the things that move
// sideways, up and down the object's height and the axis.
bool ArrowMoves(Movable movable, Arrow arrow);

struct KeyOutcome {
  bool Handled = false;  // the arrow belongs to the chosen thing
  bool Moved = false;    // and its value changed
  Redraw Picture = Redraw::No;
};

// An arrow key: moves the chosen thing one step (a coarse one with Shift)
// through the same drag as the mouse, so that the same bounds refuse the same
// moves, and shows the mark. A hover hint on the screen goes, since what it
// pointed at may have moved away. A fixed thing takes no arrow. The
// prediction mark moves either way, within the area a text accepts; the
// first arrow with no mark yet places it at KeyboardStartMark first. With the
// mark chosen and the image since shown, the arrow goes to the thing chosen
// before the mark.
[[nodiscard]] KeyOutcome PressArrow(SceneState& scene, KeyboardState& keys, Arrow arrow, bool coarse);

// Gives `movable` the value `value` (see MovableValue) as a drag to the
// matching pointer position would, refused where that drag is: for a control
// that sets a value outright, like a screen reader's slider or a page's range
// input.
[[nodiscard]] Redraw MoveTo(SceneState& scene, Movable movable, double value);

// The mouse moved or was pressed, or the scene lost the keyboard focus: the
// mark goes. Redraws only when it was on the screen.
[[nodiscard]] Redraw HideKeyboardMark(KeyboardState& keys);

}  // namespace vevuvi
