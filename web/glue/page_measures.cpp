// The scene's measures on the page: the strip's line below the canvas, the
// same line as the window's, and the numbers for a page that embeds this
// one, so that it can check a student's answer. The page's script only puts
// them where they go.
#include <emscripten.h>

#include <cmath>
#include <string>
#include <variant>

#include "scene/measures.h"
#include "scene/shown_measures.h"
#include "web/glue/page.h"

// clang-format off
EM_JS(void, vv_js_measures_line, (int shown, const char* line), {
  if (Module.measuresStrip) Module.measuresStrip.show(shown !== 0, UTF8ToString(line));
});
// Both conventions' numbers, NaN where there is no image; `noImage` is the
// reason's code, or empty.
EM_JS(void, vv_js_measures_numbers, (int cartesian, double u, double f, double y, double v, double a,
                                     double imageHeight, double cartesianF, const char* noImage,
                                     const char* noImageText), {
  const number = (x) => (Number.isNaN(x) ? null : x);
  const reason = UTF8ToString(noImage);
  Module.sceneChannel.answer.measures = {
    convention: cartesian ? 'cartesia' : 'ajuda',
    u, v: number(v), f, A: number(a),
    s: -u, sPrime: number(v), fPrime: cartesianF, beta: number(a), y, yPrime: number(imageHeight),
    noImage: reason || null,
    noImageText: reason ? UTF8ToString(noImageText) : null,
  };
});
// clang-format on

namespace vevuvi::web {

namespace {

const char* ReasonCode(NoImage reason) {
  switch (reason) {
    case NoImage::ObjectAtLens: return "object-at-lens";
    case NoImage::ObjectAtFocus: return "object-at-focus";
    case NoImage::RaysCoincide: return "rays-coincide";
    case NoImage::TooFar: return "too-far";
    case NoImage::TooTall: return "too-tall";
  }
  return "";
}

}  // namespace

void ShowMeasuresLine() {
  const Page& p = ThePage();
  const std::string line = p.switches.ShowMeasures ? ShownMeasuresLine(p.scene, p.switches) : std::string();
  vv_js_measures_line(p.switches.ShowMeasures ? 1 : 0, line.c_str());
}

void AnswerMeasures() {
  const Page& p = ThePage();
  // The help text's signs: u, f positive; the Cartesian ones follow from them.
  const SceneMeasures help = MeasureScene(p.scene, p.switches.Lens, SignConvention::Help);
  const SceneMeasures cartesian = MeasureScene(p.scene, p.switches.Lens, SignConvention::Cartesian);
  const double none = std::nan("");
  double v = none, a = none, height = none;
  std::string code, text;
  if (const auto* image = std::get_if<ImageMeasures>(&help.Image)) {
    v = image->Distance;
    a = image->Magnification;
    height = image->Height;
  } else {
    const NoImage reason = std::get<NoImage>(help.Image);
    code = ReasonCode(reason);
    text = std::string(NoImageReason(reason));
  }
  vv_js_measures_numbers(p.switches.Cartesian ? 1 : 0, help.ObjectDistance, help.FocalLength, help.ObjectHeight, v,
                         a, height, cartesian.FocalLength, code.c_str(), text.c_str());
}

}  // namespace vevuvi::web
