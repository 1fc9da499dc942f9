# The emscripten toolchain, wherever it is installed: the em-config on PATH
# (Debian's package or an emsdk) says where its own CMake toolchain lies.
#   cmake --preset wasm
find_program(VEVUVI_EM_CONFIG em-config REQUIRED)
execute_process(COMMAND ${VEVUVI_EM_CONFIG} EMSCRIPTEN_ROOT
                OUTPUT_VARIABLE VEVUVI_EMSCRIPTEN_ROOT OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
include(${VEVUVI_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# memset and memcpy as single wasm instructions (every browser since 2020):
# clearing the picture is most of a frame's own work.
# (CMake reads this file more than once.)
if(NOT CMAKE_CXX_FLAGS_INIT MATCHES "-mbulk-memory")
  string(APPEND CMAKE_CXX_FLAGS_INIT " -mbulk-memory")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -mbulk-memory")
endif()
