// The scene as a text, for the page's link, its copy control and the pages
// that embed it: read and written by the same scene text module as the
// window's and the figure command's, so that the page holds no rules of its
// own.
#include <emscripten.h>

#include <optional>
#include <string>

#include "scene/catalan_text.h"
#include "scene/scene_text.h"
#include "web/glue/page.h"

// clang-format off
EM_JS(int, vv_js_request_length, (), {
  return Module.sceneChannel.request.length;
});
EM_JS(void, vv_js_request_copy, (char* out), {
  HEAPU8.set(Module.sceneChannel.request, out);
});
EM_JS(void, vv_js_scene_text, (const char* text, int convergent, int grid, int rays, int measures, int cartesian,
                               int dragging), {
  Module.sceneChannel.answer = {text: UTF8ToString(text), convergent: convergent !== 0, grid: grid !== 0,
                                rays: rays !== 0, showMeasures: measures !== 0, cartesian: cartesian !== 0,
                                dragging: dragging !== 0};
});
EM_JS(void, vv_js_quoted, (const char* text), {
  Module.sceneChannel.answer = UTF8ToString(text);
});
EM_JS(void, vv_js_scene_refused, (const char* field, const char* message), {
  Module.sceneChannel.answer = {refused: true, field: UTF8ToString(field), message: UTF8ToString(message)};
});
// clang-format on

namespace {

void Answer() {
  const vevuvi::Switches& s = vevuvi::web::PageSwitches();
  const std::string text = vevuvi::FormatSceneText(vevuvi::web::PageScene(), s);
  vv_js_scene_text(text.c_str(), s.Lens == vevuvi::LensType::Convergent ? 1 : 0, s.ShowGrid ? 1 : 0,
                   s.ShowRays ? 1 : 0, s.ShowMeasures ? 1 : 0, s.Cartesian ? 1 : 0,
                   vevuvi::AnyDrag(vevuvi::web::PageScene()) ? 1 : 0);
  vevuvi::web::AnswerMeasures();
}

}  // namespace

extern "C" {

// The current scene's text and switches, as the answer.
EMSCRIPTEN_KEEPALIVE void vv_scene_text() { Answer(); }

// The longest text the module reads: the page refuses a longer one before
// it copies it anywhere.
EMSCRIPTEN_KEEPALIVE int vv_scene_text_limit() { return static_cast<int>(vevuvi::kSceneTextMaxBytes); }

// The request's text quoted as a refusal quotes a value: its head, with
// every character that would break the line shown visibly. The page hands
// over no more than the head of a long text.
EMSCRIPTEN_KEEPALIVE void vv_quote_request() {
  std::string text(static_cast<std::size_t>(vv_js_request_length()), '\0');
  vv_js_request_copy(text.data());
  vv_js_quoted(vevuvi::QuoteHead(text).c_str());
}

// The scene of the request's text (UTF-8), or why it was refused; a refused
// text changes nothing. A text longer than any scene is refused by its
// length, never copied into the module's memory, which never shrinks.
// `startUpIfRefused` puts the start-up scene in place of a refused one, as a
// link that cannot be read opens. A scene replaced during a drag ends the
// drag, and that is told as a release tells it.
EMSCRIPTEN_KEEPALIVE void vv_set_scene_text(int draw, int startUpIfRefused) {
  const bool dragging = vevuvi::AnyDrag(vevuvi::web::PageScene());
  const auto length = static_cast<std::size_t>(vv_js_request_length());
  std::optional<vevuvi::SceneTextResult> result;
  if (auto tooLong = vevuvi::CheckSceneTextLength(length)) {
    result = *tooLong;
  } else {
    std::string text(length, '\0');
    vv_js_request_copy(text.data());
    result = vevuvi::ParseSceneText(text);
  }
  const auto* refused = std::get_if<vevuvi::SceneTextError>(&*result);
  if (refused && !startUpIfRefused) {
    vv_js_scene_refused(refused->Field.c_str(), vevuvi::MessageOf(*refused).c_str());
    return;
  }
  if (refused) vevuvi::web::ReplaceScene(vevuvi::SceneState{}, vevuvi::Switches{}, draw != 0);
  else {
    const auto& setup = std::get<vevuvi::SceneSetup>(*result);
    vevuvi::web::ReplaceScene(setup.Geometry, setup.SceneSwitches, draw != 0);
  }
  if (dragging) vevuvi::web::TellDragEnded();
  if (refused) vv_js_scene_refused(refused->Field.c_str(), vevuvi::MessageOf(*refused).c_str());
  else Answer();
}

}  // extern "C"
