// The fills that write lines straight into an image's memory: each sets
// exactly the pixels asked for, whatever their number, and not one beside
// them; the stores of two pixels and the overlapping last stores are where
// a miscount would show.
#include "raster/pixel_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vevuvi {
namespace {

constexpr std::uint32_t kPaper = 0xffffffff;
constexpr std::uint32_t kInk = 0xff102030;

// The pixels of `image` that differ from what is expected, as "(x, y)".
std::string Wrong(const std::vector<std::uint32_t>& image, int width, const std::vector<std::uint32_t>& expected) {
  std::string out;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (image[i] != expected[i]) out += " (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
  }
  return out;
}

// Every length a line's run or a long line can have, up to a few rounds of
// eight, from each start within a store of two, with paper on both sides.
TEST(FillRow, SetsExactlyTheRun) {
  constexpr int kWidth = 64;
  for (int from = 0; from < 4; ++from) {
    for (int count = 0; from + count <= kWidth - 4; ++count) {
      std::vector<std::uint32_t> row(kWidth, kPaper), expected(kWidth, kPaper);
      for (int x = from; x < from + count; ++x) expected[x] = kInk;
      FillRow(row.data() + from, row.data() + from + count, kInk);
      EXPECT_EQ(row, expected) << count << " pixels from " << from << ":" << Wrong(row, kWidth, expected);
    }
  }
}

struct RectCase {
  const char* name;
  Rect pixels;
};

void PrintTo(const RectCase& c, std::ostream* out) { *out << c.name; }

class FillDeviceRectCases : public ::testing::TestWithParam<RectCase> {};

// Rectangles of every height a column is filled in rounds of four and in
// what is left, one, two and more pixels wide, inside and across the edges.
TEST_P(FillDeviceRectCases, SetsTheRectangleCutToTheImage) {
  constexpr int kWidth = 24, kHeight = 20;
  const Rect r = GetParam().pixels;
  // A row of paper either side and one beyond the last, in the same memory:
  // a fill that ran over the image's edge would show there.
  constexpr std::ptrdiff_t kStride = kWidth + 2;
  std::vector<std::uint32_t> memory(kStride * (kHeight + 1), kPaper), expected = memory;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) expected[y * kStride + x] = kInk;
    }
  }
  FillDeviceRect(PixelImage{memory.data(), kStride, kWidth, kHeight}, r, kInk);
  EXPECT_EQ(memory, expected) << Wrong(memory, kStride, expected);
}

const RectCase kRects[] = {
    {"one pixel", {5, 6, 6, 7}},
    {"a column of three rows", {5, 2, 6, 5}},
    {"a column of four rows", {5, 2, 6, 6}},
    {"a column of seven rows", {5, 2, 6, 9}},
    {"a column of nine rows", {5, 2, 6, 11}},
    {"a column down the whole image", {0, 0, 1, 20}},
    {"a column from above to below", {23, -5, 24, 30}},
    {"two columns of five rows", {7, 3, 9, 8}},
    {"two columns of eight rows", {7, 3, 9, 11}},
    {"two columns across the right edge", {23, 3, 25, 8}},
    {"three columns of six rows", {7, 3, 10, 9}},
    {"a row of five", {2, 4, 7, 5}},
    {"a row of nine", {2, 4, 11, 5}},
    {"a row of seventeen", {3, 4, 20, 5}},
    {"a row across the whole image and beyond", {-9, 4, 40, 5}},
    {"a block of 13 by 6", {4, 7, 17, 13}},
    {"a block across the bottom left corner", {-3, 15, 6, 26}},
    {"nothing: empty", {5, 5, 5, 9}},
    {"nothing: left of the image", {-6, 2, -1, 9}},
    {"nothing: below the image, far past an int", {5, 9e74, 7, 9e74 + 2}},
    {"nothing: right of the image, far past an int", {3e40, 2, 3e40 + 1, 9}},
    {"a column from far above to far below", {5, -1e300, 6, 1e300}},
    {"a row from far left to far right", {-1e300, 4, 1e300, 5}},
};
INSTANTIATE_TEST_SUITE_P(Rects, FillDeviceRectCases, ::testing::ValuesIn(kRects));

}  // namespace
}  // namespace vevuvi
