# The emscripten toolchain, wherever it is installed: the em-config on PATH
# (Debian's package or an emsdk) says where its own CMake toolchain lies.
#   cmake --preset wasm
find_program(VEVUVI_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${VEVUVI_EM_CONFIG} EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE VEVUVI_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
include(${VEVUVI_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# memset and memcpy as single wasm instructions: clearing the picture is a
# large part of a frame's own work. A browser without them cannot run the
# page at all; they came with Chrome 75, Edge 79, Firefox 79 and Safari 15.1
# (iPadOS 15.1, October 2021). Wasm SIMD (-msimd128, Chrome 91, Safari 16.4)
# made no redraw measurably quicker, so the page does without it.
# (CMake reads this file more than once.)
if(NOT CMAKE_CXX_FLAGS_INIT MATCHES "-mbulk-memory")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -mbulk-memory")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -mbulk-memory")
endif()
