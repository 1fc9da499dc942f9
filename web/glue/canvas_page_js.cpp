// The page's side of the canvas surface, in the page: `Module.canvasSurface`
// (page/surface.js) holds the canvas.
#include <emscripten.h>

#include "web/glue/canvas_page.h"

// clang-format off
EM_JS(void, vv_js_present, (const std::uint32_t* pixels, int width, int height, const std::int32_t* regions,
                            int count), {
  Module.canvasSurface.present(HEAPU8, pixels, width, height, HEAP32.subarray(regions >> 2, (regions >> 2) + 4 * count));
});
// Measuring and mask drawing below use the font set here, so a new size makes advances and masks
// kept from the old one stale.
EM_JS(void, vv_js_set_font, (int pixels), {
  Module.canvasSurface.setFont(pixels);
});
EM_JS(double, vv_js_font_ascent, (), { return Module.canvasSurface.fontAscent; });
EM_JS(double, vv_js_font_height, (), { return Module.canvasSurface.fontHeight; });
// `length` counts bytes and bounds the read, since the caller's string_view need not end in a
// zero.
EM_JS(double, vv_js_text_advance, (const char* text, int length), {
  return Module.canvasSurface.textAdvance(UTF8ToString(text, length));
});
// `coverage` is a byte address, so it indexes HEAPU8 unshifted, where 32-bit regions need `>> 2`;
// the caller owns its `width * height` bytes.
EM_JS(void, vv_js_text_mask, (const char* text, int length, std::uint8_t* coverage, int width, int height,
                              double x, double baseline), {
  Module.canvasSurface.textMask(UTF8ToString(text, length), HEAPU8, coverage, width, height, x, baseline);
});
// clang-format on
