#include "native_page.h"

#include "web/glue/canvas_page.h"

#include <cstdint>
#include <cstdio>

namespace {

int fontPixels = 11;
std::optional<std::string> brokenPut;

}  // namespace

namespace vevuvi::fuzz {

std::optional<std::string> TakeBrokenPut() {
  std::optional<std::string> broken;
  broken.swap(brokenPut);
  return broken;
}

}  // namespace vevuvi::fuzz

extern "C" {

void vv_js_present(const std::uint32_t* pixels, int width, int height, const std::int32_t* regions, int count) {
  if (brokenPut) return;
  char text[160];
  if (count < 1) {
    std::snprintf(text, sizeof text, "%d regions put for a %dx%d picture", count, width, height);
    brokenPut = text;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const std::int32_t x = regions[4 * i], y = regions[4 * i + 1], w = regions[4 * i + 2], h = regions[4 * i + 3];
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x > width - w || y > height - h) {
      std::snprintf(text, sizeof text, "region %d put at (%d, %d) %dx%d, outside the %dx%d picture", i, x, y, w, h,
                    width, height);
      brokenPut = text;
      return;
    }
    // The page reads the region's rows from the module's memory: so does
    // this, so that a picture smaller than it says is a read out of bounds.
    volatile std::uint32_t corner = pixels[static_cast<std::ptrdiff_t>(y + h - 1) * width + (x + w - 1)];
    static_cast<void>(corner);
  }
}

void vv_js_set_font(int pixels) { fontPixels = pixels; }
double vv_js_font_ascent() { return 0.8 * fontPixels; }
double vv_js_font_height() { return 1.15 * fontPixels; }

double vv_js_text_advance(const char* text, int length) {
  int characters = 0;
  for (int i = 0; i < length; ++i) characters += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return 0.6 * fontPixels * characters;
}

void vv_js_text_mask(const char* text, int length, std::uint8_t* coverage, int width, int height, double,
                     double) {
  unsigned seed = 0;
  for (int i = 0; i < length; ++i) seed = seed * 31 + static_cast<unsigned char>(text[i]);
  // Every value a glyph's edge can have, 0 and 255 among them, over the whole
  // cell the surface made room for.
  for (int i = 0; i < width * height; ++i) coverage[i] = static_cast<std::uint8_t>(seed + 37u * i);
  // One ink pixel at least, in the last corner, however the pattern falls.
  if (width > 0 && height > 0) coverage[width * height - 1] = 255;
}

}  // extern "C"
