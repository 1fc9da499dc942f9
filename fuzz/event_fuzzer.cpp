// libFuzzer target: the fuzzer's bytes become a sequence of mouse events,
// switch changes, paint requests and leaves, run through the mouse logic and
// the scene drawing; any broken invariant aborts. Built with clang only, by
// the fuzz preset, which also runs it briefly:
//   cmake --workflow --preset fuzz
//   build-fuzz/fuzz/event_fuzzer -max_total_time=600
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "support/event_driver.h"

namespace {

constexpr std::size_t kStepBytes = 9;  // kind, x, y
constexpr double kFarRange = 1e7;      // pixels, either side of the window

// A position from four bytes: usually in and around the window, to a
// hundredth of a pixel; when `far`, anywhere within the far range.
double Position(const std::uint8_t* bytes, bool far) {
  std::int32_t raw;
  std::memcpy(&raw, bytes, sizeof raw);
  if (far) return raw * (kFarRange / 2147483648.0);
  return static_cast<double>(raw % 80000) / 100.0 - 100.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vevuvi::test::SceneDriver driver;
  for (std::size_t at = 0; at + kStepBytes <= size; at += kStepBytes) {
    const std::uint8_t kind = data[at];
    const bool far = (kind & 0x80) != 0;
    const vevuvi::test::Step step{static_cast<vevuvi::test::Step::Kind>((kind & 0x7f) % vevuvi::test::kStepKinds),
                                     Position(data + at + 1, far), Position(data + at + 5, far)};
    if (const auto broken = driver.Apply(step)) {
      std::fprintf(stderr, "broken: %s at byte %zu\n", broken->c_str(), at);
      std::abort();
    }
  }
  return 0;
}
