// One fault of each kind the fuzz build must catch, chosen by the input's
// first byte; expect_finding.cmake runs this on such an input and requires
// the sanitizer's report and a failed run. Nothing else is ever built from it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
volatile int sink;
char* volatile lost;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  switch (data[0]) {
    case 'o': {  // signed overflow: UndefinedBehaviorSanitizer
      int big = 0x7ffffff0 + data[1];
      sink = big + 0x7fffffff;
      break;
    }
    case 'b': {  // a read past the end of a heap block: AddressSanitizer
      char* block = static_cast<char*>(std::malloc(4));
      std::memset(block, 0, 4);
      sink = block[4 + data[1] % 4];
      std::free(block);
      break;
    }
    case 'l':  // a block never freed: LeakSanitizer
      lost = static_cast<char*>(std::malloc(64 + data[1]));
      lost = nullptr;
      break;
    default: break;
  }
  return 0;
}
