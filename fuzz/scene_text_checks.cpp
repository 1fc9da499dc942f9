#include "scene_text_checks.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "native_page.h"
#include "raster/device_pixels.h"
#include "raster/sloped_lines.h"
#include "render/draw_scene.h"
#include "render/keyboard_mark.h"
#include "render/window_metrics.h"
#include "same_bits.h"
#include "scene/movable.h"
#include "web/forwarding_surface.h"
#include "web/glue/canvas_surface.h"

namespace vevuvi::fuzz {

namespace {

// The ratios of the screens a class meets: plain, the desktops' scaled
// steps, a phone's and a projector's.
constexpr std::array<double, 5> kRatios{1, 1.25, 1.5, 2, 3};

std::string Hex(const char* format, unsigned value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The code point of the well-formed UTF-8 sequence at the start of `text`
// and its length, or nothing when it is not one (overlong, a surrogate,
// beyond U+10FFFF, cut short).
std::optional<std::pair<char32_t, std::size_t>> NextCodePoint(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return std::pair{char32_t{lead}, std::size_t{1}};
  std::size_t length;
  char32_t c, minimum;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, c = lead & 0x1Fu, minimum = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, c = lead & 0x0Fu, minimum = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, c = lead & 0x07u, minimum = 0x10000;
  else return std::nullopt;
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(i) & 0x3Fu);
  }
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return std::pair{c, length};
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }
bool IsLineSeparator(char32_t c) { return c == 0x2028 || c == 0x2029; }
bool IsBidiFormatting(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A solid line's spans, checked against the picture they are laid on.
struct SpanCheck {
  int Width, Height;
  std::optional<std::string> Broken;
};

void CheckSpan(void* context, int from, int to, int y) {
  auto& check = *static_cast<SpanCheck*>(context);
  if (check.Broken) return;
  if (from < 0 || from > to || to > check.Width || y < 0 || y >= check.Height) {
    char text[128];
    std::snprintf(text, sizeof text, "span [%d, %d) on row %d, outside the %dx%d picture", from, to, y, check.Width,
                  check.Height);
    check.Broken = text;
  }
}

// The canvas surface, with the spans of every line it is asked for checked
// as the raster code lays them on its picture.
class SpanCheckingSurface final : public web_testing::ForwardingSurface {
 public:
  SpanCheckingSurface(DrawingSurface& surface, double ratio, int width, int height, LineSpans spans)
      : ForwardingSurface(surface), ratio_(ratio), spans_(spans), check_{width, height, std::nullopt} {}
  void DrawLine(double x1, double y1, double x2, double y2) override {
    Check(x1, y1, x2, y2);
    ForwardingSurface::DrawLine(x1, y1, x2, y2);
  }
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override {
    Check(x1, y1, x2, y2);
    ForwardingSurface::DrawLine(x1, y1, x2, y2, colour);
  }
  void SetLineStyle(LineStyle style) override {
    style_ = style;
    ForwardingSurface::SetLineStyle(style);
  }
  std::optional<std::string> Broken() const { return check_.Broken; }

 private:
  // The lines the raster surfaces lay as spans: solid ones that are neither
  // horizontal nor vertical (those are filled rectangles, cut to the
  // picture), and points one pixel wide.
  void Check(double x1, double y1, double x2, double y2) {
    if (style_ == LineStyle::Dotted) return;
    const auto line = device_pixels::DeviceLine(x1, y1, x2, y2, ratio_, check_.Width, check_.Height);
    if (!line) return;
    const int lineWidth = device_pixels::LineWidth(ratio_);
    const bool point = line->X1 == line->X2 && line->Y1 == line->Y2;
    if ((lineWidth > 1 || !point) && device_pixels::AxisParallelPixels(*line, lineWidth)) return;
    spans_(*line, lineWidth, check_.Width, check_.Height, CheckSpan, &check_);
  }

  LineStyle style_ = LineStyle::Solid;
  double ratio_;
  LineSpans spans_;
  SpanCheck check_;
};

std::string SceneText(const SceneSetup& setup, const SceneTextCode& code) {
  return "«" + code.Format(setup.Geometry, setup.SceneSwitches) + "»";
}

// One canvas for each ratio, kept from one text to the next as the page
// keeps its own: every text starts from the start-up picture on it.
web::CanvasSurface& CanvasAt(std::size_t ratio) {
  static std::array<web::CanvasSurface, kRatios.size()> canvases;
  return canvases[ratio];
}

// Draws `setup` between two start-up pictures, as the page does when a host
// sets a scene and sets it back: the second picture clears and puts only
// what the first drew, the third what the second did.
std::optional<std::string> BrokenDrawing(const SceneSetup& setup, Movable marked, const SceneTextCode& code) {
  SceneState scene, start;
  SetGeometry(scene, setup.Geometry);
  ResetSceneState(start);
  for (std::size_t r = 0; r < kRatios.size(); ++r) {
    const double ratio = kRatios[r];
    const int width = static_cast<int>(std::lround(kClientArea.Width * ratio));
    const int height = static_cast<int>(std::lround(kClientArea.Height * ratio));
    web::CanvasSurface& surface = CanvasAt(r);
    SpanCheckingSurface checked(surface, ratio, width, height, code.Spans);
    const auto picture = [&](const SceneState& s, const Switches& switches, bool mark) -> std::optional<std::string> {
      surface.Begin(width, height, ratio);
      DrawScene(checked, s, switches);
      if (mark) DrawKeyboardMark(checked, s, marked);
      surface.End();
      std::optional<std::string> broken = checked.Broken();
      if (!broken) broken = TakeBrokenPut();
      if (broken) {
        char at[32];
        std::snprintf(at, sizeof at, " at ratio %g", ratio);
        *broken += at;
      }
      return broken;
    };
    for (const bool isScene : {false, true, false}) {
      if (auto broken = isScene ? picture(scene, setup.SceneSwitches, true) : picture(start, Switches{}, false)) {
        return *broken + (isScene ? ", drawing " : ", after ") + SceneText(setup, code);
      }
    }
  }
  return std::nullopt;
}

// The first field of `written`, the text of `setup`, that breaks its form:
// each field once, in the table's order, and only those that differ from
// the start-up scene (the text less any one of them is another scene).
std::optional<std::string> BrokenTextForm(std::string_view written, const SceneSetup& setup,
                                          const SceneTextCode& code) {
  std::optional<std::size_t> lastRow;
  for (std::size_t from = 0; from < written.size();) {
    const std::size_t end = std::min(written.find('&', from), written.size());
    const std::string_view part = written.substr(from, end - from);
    const std::string_view name = part.substr(0, part.find('='));
    std::size_t row = 0;
    while (row < kSceneFields.size() && kSceneFields[row].Name != name) ++row;
    if (row == kSceneFields.size()) return "writes «" + std::string(part) + "», no field of the table";
    if (lastRow && row <= *lastRow) return "writes «" + std::string(part) + "» out of the table's order";
    lastRow = row;
    std::string without(written.substr(0, from));
    if (end < written.size()) without.append(written.substr(end + 1));
    else if (!without.empty()) without.pop_back();  // the '&' before the last field
    const SceneTextResult less = code.Parse(without);
    if (const auto* lessSetup = std::get_if<SceneSetup>(&less); lessSetup && !FirstDifference(setup, *lessSetup)) {
      return "writes «" + std::string(part) + "», which the scene holds at its start-up value";
    }
    from = end + 1;
  }
  return std::nullopt;
}

}  // namespace

void WindowLineSpans(const Segment& line, int lineWidth, int width, int height, SpanSink span, void* context) {
  ForEachWindowLineSpan(line.X1, line.Y1, line.X2, line.Y2, lineWidth, width, height,
                        [&](int from, int to, int y) { span(context, from, to, y); });
}

std::optional<std::string> UnsafeInMessage(std::string_view message) {
  for (std::size_t at = 0; at < message.size();) {
    const auto next = NextCodePoint(message.substr(at));
    if (!next) {
      return Hex("byte 0x%02X", static_cast<unsigned char>(message[at])) + " at " + std::to_string(at) +
             " is not UTF-8";
    }
    const char32_t c = next->first;
    const char* kind = IsControl(c) ? "control character"
                       : IsLineSeparator(c) ? "line separator"
                       : IsBidiFormatting(c) ? "bidirectional formatting character"
                                             : nullptr;
    if (kind) return std::string(kind) + Hex(" U+%04X", static_cast<unsigned>(c)) + " at byte " + std::to_string(at);
    at += next->second;
  }
  return std::nullopt;
}

std::optional<std::string> EscapeNeeded(std::string_view text) {
  // What a link carries as it is: letters, digits, "-._~", and the text's
  // own '=' and '&'. Not '+', which a form decoder reads as a space.
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '=' || c == '&';
    if (!plain) return Hex("byte 0x%02X", static_cast<unsigned char>(c)) + " at " + std::to_string(at);
  }
  return std::nullopt;
}

std::optional<std::string> BrokenProperty(std::string_view text, const SceneTextCode& code) {
  const SceneTextResult result = code.Parse(text);
  if (const auto* error = std::get_if<SceneTextError>(&result)) {
    const std::string message = code.Message(*error);
    if (auto unsafe = UnsafeInMessage(message)) return "the refusal's message has a " + *unsafe + ": " + message;
    return std::nullopt;
  }
  const SceneSetup& setup = std::get<SceneSetup>(result);
  if (CheckBounds(setup.Geometry)) return "an accepted scene breaks the bounds: " + SceneText(setup, code);
  const std::string written = code.Format(setup.Geometry, setup.SceneSwitches);
  if (auto escape = EscapeNeeded(written)) return "the scene's text needs escaping, " + *escape + ": «" + written + "»";
  const SceneTextResult back = code.Parse(written);
  if (const auto* error = std::get_if<SceneTextError>(&back)) {
    return "the scene's text «" + written + "» is refused: " + code.Message(*error);
  }
  if (const auto differs = FirstDifference(setup, std::get<SceneSetup>(back))) {
    return "the scene's text «" + written + "» reads back as another scene (its member " + *differs +
           "), which writes «" + code.Format(std::get<SceneSetup>(back).Geometry,
                                             std::get<SceneSetup>(back).SceneSwitches) + "»";
  }
  if (auto form = BrokenTextForm(written, setup, code)) return "the scene's text «" + written + "» " + *form;
  // The keyboard mark around one movable thing, the same for the same text.
  return BrokenDrawing(setup, kMovables[text.size() % kMovables.size()], code);
}

}  // namespace vevuvi::fuzz
