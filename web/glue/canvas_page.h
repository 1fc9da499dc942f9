#pragma once

#include <cstdint>

// The page's side of the canvas surface, which the surface calls: in the
// page, `Module.canvasSurface` (page/surface.js) holds the canvas and these
// are the module's imports (canvas_page_js.cpp); a native build of the
// surface supplies its own. Coordinates and sizes are device pixels.
extern "C" {

// Puts the regions (x, y, width, height, `count` of them) of the picture of
// `width` x `height` pixels on the canvas.
void vv_js_present(const std::uint32_t* pixels, int width, int height, const std::int32_t* regions, int count);
// The window font at `pixels` device pixels, its ascent and height after.
void vv_js_set_font(int pixels);
double vv_js_font_ascent();
double vv_js_font_height();
// The advance of the UTF-8 `text` of `length` bytes in that font.
double vv_js_text_advance(const char* text, int length);
// The text's coverage at (x, baseline) on a `width` x `height` mask, one byte a pixel.
void vv_js_text_mask(const char* text, int length, std::uint8_t* coverage, int width, int height, double x,
                     double baseline);
}
