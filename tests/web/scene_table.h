#pragma once

// The table of scenes the web page's tests draw in every build: natively and
// in wasm for the call logs, by the window's surface and by the page for the
// pictures.
#include "render/draw_scene.h"
#include "scene/scene_state.h"

namespace vevuvi::web_test {

struct SceneRow {
  const char* name;
  void (*change)(SceneState&);
  Switches switches;
};

inline constexpr Switches kStartUp{};
inline constexpr Switches kDivergent{LensType::Divergent, false, true};
inline constexpr Switches kEverything{LensType::Convergent, true, true};
inline constexpr Switches kMeasures{.ShowMeasures = true};

inline const SceneRow kScenes[] = {
    {"start-up: real inverted image at 2f", [](SceneState&) {}, kStartUp},
    {"grid and rays", [](SceneState&) {}, kEverything},
    {"rays off", [](SceneState&) {}, {LensType::Convergent, false, false}},
    {"diverging lens, grid on", [](SceneState&) {}, {LensType::Divergent, true, true}},
    {"object inside f: virtual image and its construction",
     [](SceneState& s) { s.ObjectX = 250; }, kEverything},
    {"object at the focus: no image", [](SceneState& s) { s.ObjectX = 200; }, kStartUp},
    {"inverted object, diverging lens", [](SceneState& s) { s.ObjectHeight = -70; }, kDivergent},
    {"fractional geometry", [](SceneState& s) {
       s.AxisY = 180.5; s.LensX = 312.25; s.ObjectX = 97.75; s.ObjectHeight = 33.3; s.FocalLength = 71.9;
     }, kEverything},
    {"labels stack: focus over the image label", [](SceneState& s) { s.FocalLength = 150; s.ObjectX = 40; }, kStartUp},
    {"hint kept inside the right and bottom edges",
     [](SceneState& s) { s.HintVisible = true; s.HintX = 540; s.HintY = 310; }, kEverything},
    {"hint beside the pointer", [](SceneState& s) { s.HintVisible = true; s.HintX = 112.5; s.HintY = 145; }, kDivergent},
    {"focal length just above one pixel", [](SceneState& s) { s.FocalLength = 1.0001; }, kEverything},
    {"image far away", [](SceneState& s) { s.ObjectX = 199.99; }, kEverything},
    {"axis and lens far off", [](SceneState& s) { s.AxisY = -1e7; s.LensX = 1e7; }, kDivergent},
    {"object a hair left of the lens", [](SceneState& s) { s.ObjectX = 298.999; s.ObjectHeight = 1e6; }, kEverything},
    {"measures: F, F′, 2F and 2F′ marked", [](SceneState&) {}, kMeasures},
    {"measures, diverging lens, Cartesian, grid",
     [](SceneState& s) { s.ObjectX = 150; }, {LensType::Divergent, true, true, true, true}},
    {"measures: the labels stacked near the lens", [](SceneState& s) { s.FocalLength = 4; }, kMeasures},
    {"measures: axis at the bottom, labels above it, 2F′ moved in",
     [](SceneState& s) { s.AxisY = 305; s.LensX = 420; s.ObjectX = 300; s.FocalLength = 70; }, kMeasures},
};

}  // namespace vevuvi::web_test
