// The scene text target's checks on code with one fault planted on purpose,
// chosen by the input's first byte; the rest of the input is the text.
// expect_finding.cmake runs this on such an input and requires the check's
// report and a failed run. Nothing else is ever built from it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scene_text_checks.h"

namespace {

using vevuvi::SceneGeometry;
using vevuvi::SceneSetup;
using vevuvi::SceneTextError;
using vevuvi::SceneTextResult;
using vevuvi::Switches;

// A reader that lets a zero focal length through.
SceneTextResult ParseWithoutBounds(std::string_view) {
  SceneSetup setup;
  setup.Geometry.FocalLength = 0;
  return setup;
}

// A writer that joins with '+', which a form decoder reads as a space.
std::string FormatWithPlus(const SceneGeometry& scene, const Switches& switches) {
  return vevuvi::FormatSceneText(scene, switches) + "+";
}

// A writer that loses the last field.
std::string FormatLosingTheLast(const SceneGeometry& scene, const Switches& switches) {
  const std::string text = vevuvi::FormatSceneText(scene, switches);
  const auto amp = text.rfind('&');
  return amp == std::string::npos ? std::string() : text.substr(0, amp);
}

// A writer that puts the fields in the opposite order.
std::string FormatBackwards(const SceneGeometry& scene, const Switches& switches) {
  std::string text = vevuvi::FormatSceneText(scene, switches), backwards;
  for (auto amp = text.rfind('&'); amp != std::string::npos; amp = text.rfind('&')) {
    backwards += text.substr(amp + 1) + "&";
    text.resize(amp);
  }
  return backwards + text;
}

// A writer that also writes the axis where it stands at start-up.
std::string FormatWithTheStartAxis(const SceneGeometry& scene, const Switches& switches) {
  const std::string text = vevuvi::FormatSceneText(scene, switches);
  return scene.AxisY == vevuvi::kStartAxisY ? text + (text.empty() ? "" : "&") + "eix-y=175" : text;
}

// A message that starts right to left.
std::string MessageWithMark(const SceneTextError& error) { return "\u200F" + vevuvi::MessageOf(error); }

// A rasteriser whose spans fall one row low.
void SpansOneRowLow(const vevuvi::Segment& line, int lineWidth, int width, int height, vevuvi::fuzz::SpanSink span,
                    void* context) {
  struct Shift {
    vevuvi::fuzz::SpanSink Span;
    void* Context;
  } shift{span, context};
  vevuvi::fuzz::WindowLineSpans(
      line, lineWidth, width, height,
      [](void* c, int from, int to, int y) {
        auto& s = *static_cast<Shift*>(c);
        s.Span(s.Context, from, to, y + 1);
      },
      &shift);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  vevuvi::fuzz::SceneTextCode code;
  switch (data[0]) {
    case 'b': code.Parse = ParseWithoutBounds; break;
    case 'e': code.Format = FormatWithPlus; break;
    case 'r': code.Format = FormatLosingTheLast; break;
    case 'o': code.Format = FormatBackwards; break;
    case 'a': code.Format = FormatWithTheStartAxis; break;
    case 'm': code.Message = MessageWithMark; break;
    case 's': code.Spans = SpansOneRowLow; break;
    default: return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto broken = vevuvi::fuzz::BrokenProperty(text, code)) {
    std::fprintf(stderr, "broken: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
