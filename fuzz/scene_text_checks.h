#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "raster/clip.h"
#include "scene/scene_text.h"

// What must hold for any text a host, a link or a clipboard hands the scene
// text reader, checked on the code given: the program's own, or in the
// planted-fault target one part of it broken on purpose.
namespace vevuvi::fuzz {

// Calls `span(from, to, y)` for each run of pixels the raster code lays for
// a solid line between two device points on a picture of `width` x `height`.
using SpanSink = void (*)(void* context, int from, int to, int y);
using LineSpans = void (*)(const Segment& line, int lineWidth, int width, int height, SpanSink span,
                           void* context);
void WindowLineSpans(const Segment& line, int lineWidth, int width, int height, SpanSink span, void* context);

struct SceneTextCode {
  SceneTextResult (*Parse)(std::string_view text) = ParseSceneText;
  std::string (*Format)(const SceneGeometry& scene, const Switches& switches) = FormatSceneText;
  std::string (*Message)(const SceneTextError& error) = MessageOf;
  LineSpans Spans = WindowLineSpans;
};

// The first property `text` breaks, described:
// - a refusal's message is UTF-8 with no control character (C0, DEL, C1),
//   no line separator and no bidirectional formatting character;
// - an accepted scene keeps the bounds, its text is made only of characters
//   a link carries unescaped, and that text reads back as the same scene,
//   bit for bit; it names each field that differs from the start-up scene
//   once, in the table's order, and no other;
// - the scene draws through the page's canvas surface at several device
//   pixel ratios with every span the raster code lays inside the picture
//   and every region put on the canvas inside it too.
std::optional<std::string> BrokenProperty(std::string_view text, const SceneTextCode& code = {});

// The first character of `message` that a one-line message must not hold.
std::optional<std::string> UnsafeInMessage(std::string_view message);
// The first character of `text` that a link would have to escape.
std::optional<std::string> EscapeNeeded(std::string_view text);

}  // namespace vevuvi::fuzz
