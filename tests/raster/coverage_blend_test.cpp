// A label's blend against the rounding it stands for, (over * c + under *
// (255 - c) + 127) / 255 per colour byte: the packing of two bytes in one
// word and the division by shifts are where a carry or an off-by-one would
// show, on some bytes and coverages only. Then a whole mask laid on a
// picture, where the rows' spans of ink and the cut at the edges are.
#include "raster/coverage_blend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

// A mask laid on a picture: each pixel of ink blended in, at every place
// across the picture's edges, and no other pixel touched. The masks have
// empty rows, empty margins and ink in their very first and last columns,
// where the rows' ink spans would cut a pixel off or run past it.
struct Placed {
  int Left, Top;
};

CoverageMask RandomMask(std::mt19937& random) {
  CoverageMask mask;
  mask.Width = 1 + static_cast<int>(random() % 24);
  mask.Height = 1 + static_cast<int>(random() % 12);
  mask.Coverage.assign(static_cast<std::size_t>(mask.Width * mask.Height), 0);
  for (int y = 0; y < mask.Height; ++y) {
    if (random() % 4 == 0) continue;  // a row with no ink
    const int from = static_cast<int>(random() % mask.Width);
    const int to = from + 1 + static_cast<int>(random() % (mask.Width - from));
    for (int x = from; x < to; ++x) {
      const unsigned kind = random() % 4;  // gaps, solid ink and edges
      mask.Coverage[static_cast<std::size_t>(y * mask.Width + x)] =
          kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(1 + random() % 254);
    }
    // Ink on the span's own ends, which the span must keep.
    mask.Coverage[static_cast<std::size_t>(y * mask.Width + from)] = static_cast<std::uint8_t>(1 + random() % 255);
    mask.Coverage[static_cast<std::size_t>(y * mask.Width + to - 1)] = static_cast<std::uint8_t>(1 + random() % 255);
  }
  FindInk(mask);
  return mask;
}

// What laying the mask means, pixel by pixel, from the plain formula.
std::vector<std::uint32_t> Expected(std::vector<std::uint32_t> picture, int width, int height,
                                    const CoverageMask& mask, Placed at, std::uint32_t ink) {
  for (int y = 0; y < mask.Height; ++y) {
    for (int x = 0; x < mask.Width; ++x) {
      const unsigned c = mask.Coverage[static_cast<std::size_t>(y * mask.Width + x)];
      const int px = at.Left + x, py = at.Top + y;
      if (c == 0 || px < 0 || py < 0 || px >= width || py >= height) continue;
      std::uint32_t& p = picture[static_cast<std::size_t>(py * width + px)];
      const auto byte = [](std::uint32_t v, int shift) { return (v >> shift) & 0xffu; };
      p = Opaque(Rounded(byte(ink, 16), byte(p, 16), c), Rounded(byte(ink, 8), byte(p, 8), c),
                 Rounded(byte(ink, 0), byte(p, 0), c));
    }
  }
  return picture;
}

TEST(BlendMask, LaysEachPixelOfInkAndNoOtherAtEveryPlaceAcrossTheEdges) {
  constexpr int kWidth = 30, kHeight = 16;
  std::mt19937 random(20270102);
  int wrong = 0;
  std::string first;
  for (int round = 0; round < 3000; ++round) {
    const CoverageMask mask = RandomMask(random);
    std::vector<std::uint32_t> picture(kWidth * kHeight);
    for (std::uint32_t& p : picture) p = 0xff000000u | (random() & 0xffffffu);
    const Placed at{static_cast<int>(random() % (kWidth + 2 * mask.Width)) - mask.Width - 1,
                    static_cast<int>(random() % (kHeight + 2 * mask.Height)) - mask.Height - 1};
    const std::uint32_t ink = 0xff000000u | (random() & 0xffffffu);
    const std::vector<std::uint32_t> expected = Expected(picture, kWidth, kHeight, mask, at, ink);
    BlendMask(PixelImage{picture.data(), kWidth, kWidth, kHeight}, mask, at.Left, at.Top, ink);
    if (picture != expected && wrong++ == 0) {
      first = "round " + std::to_string(round) + ": a " + std::to_string(mask.Width) + " x " +
              std::to_string(mask.Height) + " mask at (" + std::to_string(at.Left) + ", " + std::to_string(at.Top) + ")";
    }
  }
  EXPECT_EQ(wrong, 0) << "first: " << first;
}

}  // namespace
}  // namespace vevuvi
