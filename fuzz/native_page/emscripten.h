#pragma once

// The page's C++ compiled natively, for the fuzzers: each function the glue
// writes in JavaScript becomes a plain C function, which native_page.cpp
// defines in the page's stead, and the export mark means nothing.
#define EM_JS(ret, name, params, ...) extern "C" ret name params
#define EMSCRIPTEN_KEEPALIVE
