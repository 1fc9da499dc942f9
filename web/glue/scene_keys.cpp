// The scene from the keyboard and for screen readers in the page: the same
// keys, bounds, words and mark as the desktop window's (interaction/,
// scene/, render/); the page's hidden controls only hand their keys over
// and show what comes back.
#include "web/glue/scene_keys.h"

#include <emscripten.h>

#include <cstddef>
#include <optional>
#include <string>

#include "interaction/keyboard.h"
#include "render/keyboard_mark.h"
#include "scene/description.h"
#include "scene/movable.h"
#include "web/glue/page.h"

// `Module.sceneKeys` is page/scene_keys.js's side.
// clang-format off
EM_JS(void, vv_js_scene_shown, (), { Module.sceneKeys.changed(); });
EM_JS(void, vv_js_movable, (int index, const char* name, double value, double minimum, double maximum,
                            const char* text), {
  Module.sceneKeys.showMovable(index, UTF8ToString(name), value, minimum, maximum, UTF8ToString(text));
});
EM_JS(void, vv_js_prediction, (int shown, const char* name, double value, double maximum, const char* text), {
  Module.sceneKeys.showPrediction(shown !== 0, UTF8ToString(name), value, maximum, UTF8ToString(text));
});
EM_JS(void, vv_js_summary, (const char* text, int chosen), {
  Module.sceneKeys.showSummary(UTF8ToString(text), chosen);
});
EM_JS(void, vv_js_tell, (const char* text), { Module.sceneKeys.tell(UTF8ToString(text)); });
// clang-format on

namespace vevuvi::web {

namespace {

struct PointerPlace {
  bool Known = false;
  double X = 0;
  double Y = 0;
};

struct Keys {
  KeyboardState keyboard;
  PointerPlace pointer;
  // The image's nature and the exercise as last reported, so that a change
  // is told once.
  std::optional<std::string> nature;
  std::optional<ExerciseState> exercise;
};

Keys& TheKeys() {
  static Keys keys;
  return keys;
}

// The page numbers the controls in the order of kMovables, then the
// exercise's prediction mark, a control only while the image is hidden.
bool IsMovableIndex(int index) { return index >= 0 && static_cast<std::size_t>(index) < kMovables.size(); }
constexpr int kPredictionIndex = static_cast<int>(kMovables.size());

int IndexOf(Movable movable) {
  for (std::size_t i = 0; i < kMovables.size(); ++i) {
    if (kMovables[i] == movable) return static_cast<int>(i);
  }
  return 0;
}

TabDirection DirectionOf(int backward) { return backward ? TabDirection::Backward : TabDirection::Forward; }

void DrawIf(Redraw redraw) {
  if (redraw == Redraw::Yes) DrawPage();
}

}  // namespace

void DrawKeyboardOverlay(DrawingSurface& surface, const SceneState& scene) {
  const KeyboardState& keys = TheKeys().keyboard;
  if (!keys.MarkVisible) return;
  if (keys.PredictionChosen) DrawPredictionKeyboardMark(surface, scene);
  else DrawKeyboardMark(surface, scene, keys.Chosen);
}

void SceneShown() { vv_js_scene_shown(); }

Redraw PointerPressed(double x, double y) {
  TheKeys().pointer = {true, x, y};
  return HideKeyboardMark(TheKeys().keyboard);
}

Redraw PointerMoved(double x, double y) {
  PointerPlace& last = TheKeys().pointer;
  if (last.Known && last.X == x && last.Y == y) return Redraw::No;
  last = {true, x, y};
  return HideKeyboardMark(TheKeys().keyboard);
}

}  // namespace vevuvi::web

using vevuvi::web::DirectionOf;
using vevuvi::web::DrawIf;
using vevuvi::web::IsMovableIndex;
using vevuvi::web::TheKeys;

extern "C" {

// The focus came to the scene's controls by Tab (`backward` 0) or Shift+Tab (1).
EMSCRIPTEN_KEEPALIVE void vv_keys_enter_by_tab(int backward) {
  vevuvi::EnterByTab(TheKeys().keyboard, vevuvi::web::PageScene(), DirectionOf(backward));
  vevuvi::web::DrawPage();
}

// The focus came to control `index` otherwise: a screen reader chose it
// (`showMark` 1), or the page gave the scene the keyboard (0), which shows
// no mark until a key is pressed.
EMSCRIPTEN_KEEPALIVE void vv_keys_choose(int index, int showMark) {
  const bool mark = index == vevuvi::web::kPredictionIndex && vevuvi::web::PageScene().Exercise.ImageHidden;
  if (!IsMovableIndex(index) && !mark) return;
  vevuvi::KeyboardState& keys = TheKeys().keyboard;
  const vevuvi::KeyboardState before = keys;
  if (!mark) keys.Chosen = vevuvi::kMovables[static_cast<std::size_t>(index)];
  keys.PredictionChosen = mark;
  keys.MarkVisible = keys.MarkVisible || showMark != 0;
  if (keys.Chosen != before.Chosen || keys.PredictionChosen != before.PredictionChosen ||
      keys.MarkVisible != before.MarkVisible) {
    vevuvi::web::DrawPage();
  }
}

// Tab or Shift+Tab in the scene: 1 where it chose a thing, 0 where the focus
// leaves the scene.
EMSCRIPTEN_KEEPALIVE int vv_keys_tab(int backward) {
  if (!vevuvi::ChooseNext(TheKeys().keyboard, vevuvi::web::PageScene(), DirectionOf(backward))) return 0;
  vevuvi::web::DrawPage();
  return 1;
}

// An arrow key (0 left, 1 right, 2 up, 3 down; Shift: `coarse`): 1 where it
// belongs to the chosen thing.
EMSCRIPTEN_KEEPALIVE int vv_keys_arrow(int arrow, int coarse) {
  if (arrow < 0 || arrow > 3) return 0;
  const vevuvi::KeyOutcome outcome =
      vevuvi::PressArrow(vevuvi::web::PageScene(), TheKeys().keyboard, static_cast<vevuvi::Arrow>(arrow), coarse != 0);
  DrawIf(outcome.Picture);
  return outcome.Handled ? 1 : 0;
}

// A control given a value outright, as a screen reader sets a slider's.
EMSCRIPTEN_KEEPALIVE void vv_keys_set_value(int index, double value) {
  if (!IsMovableIndex(index)) return;
  DrawIf(vevuvi::MoveTo(vevuvi::web::PageScene(), vevuvi::kMovables[static_cast<std::size_t>(index)], value));
}

// The scene left the keyboard: the mark goes.
EMSCRIPTEN_KEEPALIVE void vv_keys_leave() { DrawIf(vevuvi::HideKeyboardMark(TheKeys().keyboard)); }

// Hands the page every control's name, value, range and words, then the
// summary and the chosen control.
EMSCRIPTEN_KEEPALIVE void vv_keys_report() {
  const vevuvi::SceneState& scene = vevuvi::web::PageScene();
  const vevuvi::Extent area = vevuvi::web::PageArea();
  for (std::size_t i = 0; i < vevuvi::kMovables.size(); ++i) {
    const vevuvi::Movable movable = vevuvi::kMovables[i];
    const vevuvi::ValueRange range = vevuvi::MovableRange(scene, movable, area.Width, area.Height);
    const std::string name(vevuvi::MovableName(movable));
    vv_js_movable(static_cast<int>(i), name.c_str(), vevuvi::MovableValue(scene, movable), range.Minimum,
                  range.Maximum, vevuvi::MovableValueText(scene, movable).c_str());
  }
  const bool predicting = scene.Exercise.ImageHidden;
  const auto& mark = scene.Exercise.Prediction;
  vv_js_prediction(predicting ? 1 : 0, std::string(vevuvi::kPredictionName).c_str(), mark ? mark->X : 0, area.Width,
                   vevuvi::PredictionPlaceText(scene).c_str());
  const vevuvi::KeyboardState& keys = TheKeys().keyboard;
  vv_js_summary(vevuvi::SceneSummary(scene, vevuvi::web::PageSwitches()).c_str(),
                predicting && keys.PredictionChosen ? vevuvi::web::kPredictionIndex
                                                    : vevuvi::web::IndexOf(keys.Chosen));
  // The image's change of nature is told once, after the value the moved
  // control speaks; an unchanged nature tells nothing, and a hidden image
  // nothing at all: the student is predicting it. The exercise's changes
  // are told as the window tells them, but for the mark moved by its own
  // control, whose value speaks.
  const vevuvi::LensType lens = vevuvi::web::PageSwitches().Lens;
  std::optional<vevuvi::ExerciseState>& lastExercise = TheKeys().exercise;
  std::optional<std::string>& last = TheKeys().nature;
  const std::string nature = vevuvi::ImageNatureSentence(scene, lens);
  const bool shownOrHidden = lastExercise && lastExercise->ImageHidden != scene.Exercise.ImageHidden;
  const auto news = lastExercise ? vevuvi::ExerciseNews(*lastExercise, scene, lens) : std::nullopt;
  if (news && (shownOrHidden || !(predicting && keys.PredictionChosen))) {
    vv_js_tell(news->c_str());
  } else if (last && *last != nature && !predicting) {
    vv_js_tell(nature.c_str());
  }
  last = nature;
  lastExercise = scene.Exercise;
}

// The key that has the whole scene told, as a character code.
EMSCRIPTEN_KEEPALIVE int vv_keys_summary_key() { return vevuvi::kSummaryKey; }

// That key pressed: the whole scene is told.
EMSCRIPTEN_KEEPALIVE void vv_keys_tell_summary() {
  vv_js_tell(vevuvi::SceneSummary(vevuvi::web::PageScene(), vevuvi::web::PageSwitches()).c_str());
}

}  // extern "C"
