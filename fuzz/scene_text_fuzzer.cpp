// libFuzzer target: the fuzzer's bytes are a scene text or a link, as a host
// page, an address or a clipboard hands it over; any property it breaks
// (scene_text_checks.h) aborts. Built with clang only, by the fuzz preset,
// which also runs it briefly from the texts in scene_texts/. Longer runs
// keep what they find in the first folder named, never in scene_texts/:
//   cmake --workflow --preset fuzz
//   mkdir -p corpus && build-fuzz/fuzz/scene_text_fuzzer -max_total_time=600 \
//       -dict=fuzz/scene_text.dict corpus fuzz/scene_texts
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "scene_text_checks.h"
#include "support/comma_locale.h"

// Numbers are read and written the same under a comma locale, as a Catalan
// desktop gives the program: the run checks them so, where it can.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vevuvi::test::UseCommaLocale();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto broken = vevuvi::fuzz::BrokenProperty(text)) {
    std::fprintf(stderr, "broken: %s\n", broken->c_str());
    std::abort();
  }
  return 0;
}
