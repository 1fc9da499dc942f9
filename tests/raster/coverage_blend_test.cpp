// A label's blend against the rounding it stands for, (over * c + under *
// (255 - c) + 127) / 255 per colour byte: the packing of two bytes in one
// word and the division by shifts are where a carry or an off-by-one would
// show, on some bytes and coverages only.
#include "raster/coverage_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace vevuvi {
namespace {

unsigned Rounded(unsigned over, unsigned under, unsigned coverage) {
  return (over * coverage + under * (255 - coverage) + 127) / 255;
}

std::uint32_t Opaque(unsigned high, unsigned middle, unsigned low) {
  return 0xff000000u | (high << 16) | (middle << 8) | low;
}

std::string Hex(std::uint32_t pixel) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", pixel);
  return text;
}

struct BlendCase {
  const char* Name;
  std::uint32_t Under, Over;
  unsigned Coverage;
  std::uint32_t Expected;
};

void PrintTo(const BlendCase& c, std::ostream* out) { *out << c.Name; }

class CoverageBlend : public testing::TestWithParam<BlendCase> {};

TEST_P(CoverageBlend, GivesTheRoundedMix) {
  const BlendCase& c = GetParam();
  EXPECT_EQ(Hex(BlendCoverage(c.Under, c.Over, c.Coverage)), Hex(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Named, CoverageBlend,
    testing::Values(BlendCase{"NoCoverageLeavesThePaper", 0xffffffff, 0xff000000, 0, 0xffffffff},
                    BlendCase{"FullCoverageIsTheInk", 0xffffffff, 0xff000000, 255, 0xff000000},
                    BlendCase{"BlackOnWhiteAtHalfRoundsUp", 0xffffffff, 0xff000000, 128, 0xff7f7f7f},
                    BlendCase{"OneLevelOfInk", 0xffffffff, 0xff000000, 1, 0xfffefefe},
                    BlendCase{"OneLevelOfPaper", 0xffffffff, 0xff000000, 254, 0xff010101},
                    // Each byte its own: a swap of the outer two, or a carry
                    // from the low one into the high one, shows here.
                    BlendCase{"BytesApart", Opaque(0, 255, 128), Opaque(255, 0, 64), 85,
                              Opaque(85, 170, 107)},
                    BlendCase{"LargestSums", Opaque(255, 255, 255), Opaque(255, 255, 255), 200,
                              Opaque(255, 255, 255)}),
    [](const testing::TestParamInfo<BlendCase>& row) { return std::string(row.param.Name); });

// Every coverage, every ink byte against every paper byte, in each of the
// three places: the high byte takes (ink, paper), the middle byte (paper,
// ink), the low one the ink multiplied by 7, a permutation of the bytes,
// so that each place meets every pair once.
TEST(CoverageBlendSweep, EveryByteAndCoverageRoundsAsThePlainFormula) {
  long wrong = 0;
  std::string first;
  for (unsigned coverage = 0; coverage <= 255; ++coverage) {
    for (unsigned ink = 0; ink <= 255; ++ink) {
      for (unsigned paper = 0; paper <= 255; ++paper) {
        const unsigned lowInk = (ink * 7) & 0xff;
        const std::uint32_t blended = BlendCoverage(Opaque(paper, ink, paper), Opaque(ink, paper, lowInk), coverage);
        const std::uint32_t expected = Opaque(Rounded(ink, paper, coverage), Rounded(paper, ink, coverage),
                                              Rounded(lowInk, paper, coverage));
        if (blended != expected && wrong++ == 0) {
          first = "ink " + std::to_string(ink) + ", paper " + std::to_string(paper) + ", coverage " +
                  std::to_string(coverage) + ": " + Hex(blended) + " instead of " + Hex(expected);
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first;
}

}  // namespace
}  // namespace vevuvi
