// libFuzzer target: the fuzzer's bytes are a scene text, as a link, a
// clipboard or a page that embeds the web page hands it over. A refusal's
// message must be one clean line; an accepted scene must keep the bounds,
// write back as a text that needs no escaping, read back bit for bit, and
// draw through the web page's own pixel surface at several ratios without
// putting a region outside the canvas. Any broken promise aborts. Built with
// clang only, by the fuzz preset, which also runs it briefly:
//   cmake --workflow --preset fuzz
//   build-fuzz/fuzz/scene_text_fuzzer -dict=fuzz/scene_text.dict -max_total_time=600
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "render/draw_scene.h"
#include "render/window_metrics.h"
#include "scene/scene_state.h"
#include "scene/scene_text.h"
#include "web/glue/canvas_page.h"
#include "web/glue/canvas_surface.h"

namespace {

[[noreturn]] void Broken(const char* what, std::string_view detail) {
  std::fprintf(stderr, "broken: %s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The code point of the well-formed UTF-8 sequence at `text`, and its length;
// a malformed one aborts, as a message must be valid UTF-8.
char32_t NextCodePoint(std::string_view text, std::size_t& length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(0);
  length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || text.size() < length) Broken("a message that is not UTF-8", text);
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) Broken("a message that is not UTF-8", text);
    c = (c << 6) | (byte(i) & 0x3F);
  }
  return c;
}

// No character that ends a line or reorders what a terminal or a page shows.
void CheckOneCleanLine(std::string_view message) {
  for (std::size_t at = 0; at < message.size();) {
    std::size_t length = 0;
    const char32_t c = NextCodePoint(message.substr(at), length);
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 || (c >= 0x200E && c <= 0x200F) ||
        (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x061C) {
      Broken("a control or direction character in a refusal", message);
    }
    at += length;
  }
}

// Letters, digits and '-', '.', '_', '~' need no escape anywhere in a link;
// '=' and '&' are the text's own separators.
void CheckNeedsNoEscaping(std::string_view text) {
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '=' || c == '&';
    if (!plain) Broken("a written text that needs escaping", text);
  }
}

bool SameBits(const vevuvi::SceneGeometry& a, const vevuvi::SceneGeometry& b) {
  const auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
  return same(a.AxisY, b.AxisY) && same(a.LensX, b.LensX) && same(a.ObjectX, b.ObjectX) &&
         same(a.ObjectHeight, b.ObjectHeight) && same(a.FocalLength, b.FocalLength);
}

// The canvas the surface puts its picture on now.
int canvasWidth = 0, canvasHeight = 0;
int fontPixels = 0;

// The ratios a page meets, and canvases of the client area's size and of a
// sliver the page can shrink to.
constexpr double kRatios[] = {1, 1.25, 1.5, 2, 3};

void Draw(const vevuvi::SceneSetup& setup) {
  vevuvi::SceneState scene;
  vevuvi::SetGeometry(scene, setup.Geometry);
  scene.HintVisible = true;  // the hint at the pointer's last place, near the image's corner
  scene.HintX = vevuvi::kClientArea.Width - 20;
  scene.HintY = vevuvi::kClientArea.Height - 8;
  // One surface per canvas for the whole run, as the page keeps one from
  // scene to scene: each picture clears and puts what the last one drew.
  static vevuvi::web::CanvasSurface surfaces[std::size(kRatios)][2];
  for (std::size_t r = 0; r < std::size(kRatios); ++r) {
    const double ratio = kRatios[r];
    for (const bool sliver : {false, true}) {
      vevuvi::web::CanvasSurface& surface = surfaces[r][sliver ? 1 : 0];
      canvasWidth = sliver ? 7 : static_cast<int>(std::ceil(vevuvi::kClientArea.Width * ratio));
      canvasHeight = sliver ? 3 : static_cast<int>(std::ceil(vevuvi::kClientArea.Height * ratio));
      // Twice: the second picture clears and puts only what changed.
      for (int picture = 0; picture < 2; ++picture) {
        surface.Begin(canvasWidth, canvasHeight, ratio);
        vevuvi::DrawScene(surface, scene, setup.SceneSwitches);
        surface.End();
        scene.HintVisible = !scene.HintVisible;
      }
    }
  }
}

}  // namespace

// The page's side of the surface, natively: the regions it is handed must
// lie on the canvas; the font is a stand-in of fixed metrics whose advance
// grows with the text, and its mask covers the whole mask (every byte
// written, so that a mask too small for its text is a read past it).
extern "C" {
void vv_js_present(const std::uint32_t* pixels, int width, int height, const std::int32_t* regions, int count) {
  if (pixels == nullptr || width != canvasWidth || height != canvasHeight) Broken("a picture of another size", "");
  for (int i = 0; i < count; ++i) {
    const std::int32_t* r = regions + 4 * i;
    if (r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > width || r[1] + r[3] > height) {
      Broken("a region off the canvas", std::to_string(r[0]) + "," + std::to_string(r[1]) + " " +
                                            std::to_string(r[2]) + "x" + std::to_string(r[3]));
    }
  }
}
void vv_js_set_font(int pixels) { fontPixels = pixels; }
double vv_js_font_ascent() { return std::round(fontPixels * 0.9); }
double vv_js_font_height() { return std::round(fontPixels * 0.9) + std::round(fontPixels * 0.25); }
double vv_js_text_advance(const char*, int length) { return 0.6 * fontPixels * length; }
void vv_js_text_mask(const char*, int, std::uint8_t* coverage, int width, int height, double, double) {
  std::memset(coverage, 0x80, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vevuvi::SceneTextResult result = vevuvi::ParseSceneText(text);
  if (const auto* refused = std::get_if<vevuvi::SceneTextError>(&result)) {
    CheckOneCleanLine(vevuvi::MessageOf(*refused));
    return 0;
  }
  const auto& setup = std::get<vevuvi::SceneSetup>(result);
  if (vevuvi::CheckBounds(setup.Geometry)) Broken("an accepted scene out of bounds", text);
  const std::string written = vevuvi::FormatSceneText(setup.Geometry, setup.SceneSwitches);
  CheckNeedsNoEscaping(written);
  const vevuvi::SceneTextResult again = vevuvi::ParseSceneText(written);
  const auto* back = std::get_if<vevuvi::SceneSetup>(&again);
  if (back == nullptr) Broken("a written text read back refused", written);
  if (!SameBits(back->Geometry, setup.Geometry) || back->SceneSwitches.Lens != setup.SceneSwitches.Lens ||
      back->SceneSwitches.ShowGrid != setup.SceneSwitches.ShowGrid ||
      back->SceneSwitches.ShowRays != setup.SceneSwitches.ShowRays) {
    Broken("a written text read back as another scene", written);
  }
  if (vevuvi::FormatSceneText(back->Geometry, back->SceneSwitches) != written) Broken("written twice unalike", written);
  Draw(setup);
  return 0;
}
