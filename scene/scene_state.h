#pragma once

#include <cstdint>
#include <optional>

namespace vevuvi {

// All positions are pixels of the main window's client area: origin at its
// top-left corner, x to the right, y downward. Heights above the axis are
// AxisY minus y.

enum class LensType { Convergent, Divergent };

// The switches of the scene. The window holds them in its menu check marks
// and hands a fresh copy to every redraw.
struct Switches {
  LensType Lens = LensType::Convergent;
  bool ShowGrid = false;
  bool ShowRays = true;
  // The measures beside the scene, and the marks of both foci and both 2F
  // points on the axis; the measures in the Cartesian sign convention rather
  // than the help text's.
  bool ShowMeasures = false;
  bool Cartesian = false;

  friend bool operator==(const Switches&, const Switches&) = default;
};

// Start-up geometry, in pixels. The object stands two focal lengths in front
// of the lens, so the first picture is the textbook 1:1 real image.
inline constexpr double kStartAxisY = 175;
inline constexpr double kStartLensX = 300;
inline constexpr double kStartObjectX = 100;
inline constexpr double kStartObjectHeight = 50;
inline constexpr double kStartFocalLength = 100;

// Offset of the hover hint's top-left corner from the pointer, right and
// down, in pixels.
inline constexpr double kHintOffset = 10;

// Where the things stand: all that a scene text, a link or a command line
// carries, and all that the optics read.
struct SceneGeometry {
  double AxisY = kStartAxisY;                // y of the optical axis
  double LensX = kStartLensX;                // x of the thin lens
  double ObjectX = kStartObjectX;            // x of the object arrow's foot
  double ObjectHeight = kStartObjectHeight;  // signed, positive upward
  double FocalLength = kStartFocalLength;    // lens to either focal point

  friend bool operator==(const SceneGeometry&, const SceneGeometry&) = default;
};

// Every value the main window keeps from one event to the next: the geometry,
// and the pointer's state over it, which lives only while the window does.
struct SceneState : SceneGeometry {
  // Drag modes: independent flags, a second button can set a second one.
  bool DragObject = false;
  bool DragObjectTip = false;
  bool DragLens = false;
  bool DragFocus = false;
  bool DragAxis = false;

  // Hover hint: the text's top-left corner.
  bool HintVisible = false;
  double HintX = 0;
  std::int16_t HintY = 0;

  // The whole state, geometry and pointer alike; a SceneGeometry compares
  // only where the things stand.
  friend bool operator==(const SceneState&, const SceneState&) = default;
};

// Gives the geometry, the drag flags and the hint their start-up values.
void ResetSceneState(SceneState& state);
// Gives `state` the geometry of `geometry`, with no drag on and no hint: a
// whole scene put in place of the one on the screen.
void SetGeometry(SceneState& state, const SceneGeometry& geometry);

// Whether any of the five drags is on.
bool AnyDrag(const SceneState& state);
// Ends every drag at once, as any button's release does.
void EndAllDrags(SceneState& state);

// The bounds every reachable scene keeps, in the order they are checked: the
// focal length is positive, the object and the lens are a finite distance
// apart, and the object stands more than one pixel left of the lens. The
// drags refuse any move that would break them, and a scene read from a text
// or a command line is refused with them.
enum class BrokenBound { FocalLengthNotPositive, ObjectTooFarFromLens, ObjectNotLeftOfLens };

// The first bound `state` breaks, if any.
std::optional<BrokenBound> CheckBounds(const SceneGeometry& state);
inline bool SatisfiesBounds(const SceneGeometry& state) { return !CheckBounds(state); }

}  // namespace vevuvi
