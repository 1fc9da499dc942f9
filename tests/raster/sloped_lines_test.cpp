// The raster library's sloped lines against Qt's own: each line drawn by
// QPainter as the window once drew it (aliased, square cap, a cosmetic pen
// one pixel wide or a pen of whole pixels, on an RGB32 image clipped to
// itself) and by the library's rule must set the same pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <ostream>
#include <sstream>
#include <random>
#include <string>

#include "raster/sloped_lines.h"

namespace {

constexpr QRgb kInk = 0xff000000;
constexpr QRgb kPaper = 0xffffffff;

struct LineCase {
  const char* name;
  double x1, y1, x2, y2;
  int lineWidth;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name << ": (" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << "), " << c.lineWidth
       << " px";
}

QImage ByQt(const LineCase& c, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kPaper);
  QPainter painter(&image);
  painter.setClipRect(image.rect());
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(QColor(kInk), c.lineWidth == 1 ? 0 : c.lineWidth);
  pen.setCapStyle(Qt::SquareCap);
  painter.setPen(pen);
  const QLineF line(c.x1, c.y1, c.x2, c.y2);
  painter.drawLines(&line, 1);
  return image;
}

QImage ByRule(const LineCase& c, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(kPaper);
  vevuvi::ForEachWindowLineSpan(c.x1, c.y1, c.x2, c.y2, c.lineWidth, size.width(), size.height(),
                                     [&](int from, int to, int y) {
                                       for (int x = from; x < to; ++x) image.setPixel(x, y, kInk);
                                     });
  return image;
}

// The pixels where the two differ, as "(x, y) Qt set/unset" lines.
std::string Differences(const QImage& qt, const QImage& rule) {
  std::string out;
  int shown = 0;
  for (int y = 0; y < qt.height(); ++y) {
    for (int x = 0; x < qt.width(); ++x) {
      if (qt.pixel(x, y) == rule.pixel(x, y)) continue;
      if (++shown > 8) return out + " ...";
      out += " (" + std::to_string(x) + ", " + std::to_string(y) + ") Qt " +
             (qt.pixel(x, y) == kInk ? "set" : "unset");
    }
  }
  return out;
}

int InkCount(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == kInk;
  }
  return n;
}

class SlopedLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(SlopedLines, SetTheSamePixelsAsQt) {
  const QSize size(80, 60);
  const LineCase& c = GetParam();
  const QImage qt = ByQt(c, size);
  ASSERT_GT(InkCount(qt), 0) << "the case draws nothing";
  EXPECT_EQ(qt, ByRule(c, size)) << Differences(qt, ByRule(c, size));
}

// The scene's sloped strokes and the ties that decide them: 45-degree
// arrowhead strokes on whole and half pixels in all four directions, the
// ends on pixel edges, lines leaving the image, near-flat lines and points.
const LineCase kCases[] = {
    {"arrowhead stroke down-right from a whole pixel", 30, 10, 36, 16, 1},
    {"arrowhead stroke down-left from a whole pixel", 30, 10, 24, 16, 1},
    {"arrowhead stroke up-right to a whole pixel", 24, 40, 30, 34, 1},
    {"arrowhead stroke up-left to a whole pixel", 36, 40, 30, 34, 1},
    {"arrowhead stroke on half pixels", 30.5, 10.5, 36.5, 16.5, 1},
    {"steep ray through fractional points", 3.25, 2.75, 17.6, 55.1, 1},
    {"shallow ray through fractional points", 1.5, 20.2, 77.3, 31.9, 1},
    {"ray leaving the image on the right", 40, 30, 400, 70, 1},
    {"ray from far above the image", 10, -500, 60, 59, 1},
    {"near-flat line", 5, 20, 70, 20.01, 1},
    {"point on a whole pixel", 12, 13, 12, 13, 1},
    {"point on half a pixel rounds up", 12.5, 13.5, 12.5, 13.5, 1},
    {"2 px arrowhead stroke", 30, 10, 36, 16, 2},
    {"2 px arrowhead stroke upwards", 36, 40, 30, 34, 2},
    {"2 px steep ray leaving the image at the bottom", 20, 10, 35, 90, 2},
    {"3 px shallow ray from outside on the left", -30, 12.25, 70, 33.5, 3},
    {"3 px near-flat line", 5, 20, 70, 20.005, 3},
    {"4 px line leaving the image at a corner", 50, 40, 120, 95, 4},
    // Runs whose ends fall exactly on pixel edges (the walk starts half a
    // step in, so from a quarter pixel at half slope), lines up the image
    // (walked mirrored), runs cut at the image's edges and runs longer
    // than it.
    {"half slope down from a quarter pixel, runs ending on edges", 10, 10.25, 50, 30.25, 1},
    {"half slope up from a quarter pixel, runs ending on edges", 10, 40.25, 50, 20.25, 1},
    {"quarter slope up from an eighth of a pixel", 10, 40.125, 70, 25.125, 1},
    {"steep at slope two down from a quarter pixel", 10.25, 10, 30.25, 50, 1},
    {"steep at slope two up from a quarter pixel", 30.25, 10, 10.25, 50, 1},
    {"half slope on whole pixels", 10, 10, 50, 30, 1},
    {"eighth slope up on whole pixels", 4, 50, 76, 41, 1},
    {"steep at slope four up on half pixels", 20.5, 58.5, 34.5, 2.5, 1},
    {"up-right from negative coordinates", -20.25, 50.5, 60.75, -10, 1},
    {"near-flat, its first run cut at the left edge", -30, 10.4, 70, 13.6, 1},
    {"near-flat, its last run cut at the right edge", 20, 40.3, 120, 44.7, 1},
    {"near-flat along the bottom row and below it", 5, 59.2, 75, 60.6, 1},
    {"very long near-flat, one run wider than the image", -5000, 20.5, 5000, 21.5, 1},
    {"very long nearly upright", 30.3, -4000, 31.7, 4000, 1},
    {"shallow from millions of pixels away", -3e6, 10.2, 3e6, 50.7, 1},
    {"2 px half slope on whole pixels", 10, 10, 50, 30, 2},
    {"3 px very long near-flat", -5000, 20.5, 5000, 21.5, 3},
};
INSTANTIATE_TEST_SUITE_P(Scenes, SlopedLines, ::testing::ValuesIn(kCases));

// Lines drawn both ways, counting those that differ and keeping the first.
struct Comparison {
  explicit Comparison(QSize imageSize) : size(imageSize) {}

  QSize size;
  int mismatches = 0;
  std::string first;

  void check(const LineCase& c) {
    const QImage qt = ByQt(c, size), rule = ByRule(c, size);
    if (qt == rule || ++mismatches > 1) return;
    std::ostringstream what;
    PrintTo(c, &what);
    first = what.str() + ":" + Differences(qt, rule);
  }
};

// Many lines of every kind: whole, half, quarter and arbitrary coordinates,
// inside the image and across its edges, at each pen width the surfaces use.
TEST(SlopedLinesSweep, EveryLineSetsTheSamePixelsAsQt) {
  const QSize size(64, 48);
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> coordinate(-24, 88);
  std::uniform_int_distribution<int> grid(0, 3);
  const auto onGrid = [&](double v) {
    switch (grid(random)) {
      case 0: return std::round(v);
      case 1: return std::round(v) + 0.5;
      case 2: return std::round(v * 4) / 4;
      default: return v;
    }
  };
  for (const int lineWidth : {1, 2, 3}) {
    Comparison compare(size);
    int crossing = 0;
    for (int i = 0; i < 4000; ++i) {
      LineCase c{"random", onGrid(coordinate(random)), onGrid(coordinate(random)), 0, 0, lineWidth};
      const double run = onGrid(std::uniform_real_distribution<double>(-40, 40)(random));
      // A third are at 45 degrees, as the arrowheads are.
      c.x2 = i % 3 == 0 ? c.x1 + run : onGrid(coordinate(random));
      c.y2 = i % 3 == 0 ? c.y1 + (i % 2 ? run : -run) : onGrid(coordinate(random));
      if (c.x1 == c.x2 || c.y1 == c.y2) continue;  // the surfaces fill those themselves
      const auto outside = [&](double x, double y) {
        return x < 0 || y < 0 || x >= size.width() || y >= size.height();
      };
      crossing += outside(c.x1, c.y1) != outside(c.x2, c.y2);
      compare.check(c);
    }
    EXPECT_EQ(compare.mismatches, 0) << lineWidth << " px; first: " << compare.first;
    EXPECT_GT(crossing, 1000) << "the sweep must cross the edges often";
  }
}

// Slopes of p/q with q a power of two, and their inverses, from eighths of
// a pixel: the walk's steps then often land exactly on a pixel's edge, where
// a run ends or goes on by one. The image is wide for runs of many pixels,
// and the lines run across its edges.
TEST(SlopedLinesSweep, RunsEndingOnPixelEdgesSetTheSamePixelsAsQt) {
  const QSize size(320, 40);
  std::mt19937 random(20270102);
  std::uniform_int_distribution<int> eighthX(-40 * 8, 360 * 8), eighthY(-10 * 8, 50 * 8), power(0, 4), coin(0, 1);
  for (const int lineWidth : {1, 2, 3}) {
    Comparison compare(size);
    for (int i = 0; i < 1500; ++i) {
      const int q = 1 << power(random), p = std::uniform_int_distribution<int>(1, q)(random);
      const bool steep = coin(random);
      const double along = std::uniform_int_distribution<int>(4, steep ? 80 : 400)(random);
      const double longer = coin(random) ? along : -along, shorter = (coin(random) ? along : -along) * p / q;
      LineCase c{"edges", eighthX(random) / 8.0, eighthY(random) / 8.0, 0, 0, lineWidth};
      c.x2 = c.x1 + (steep ? shorter : longer);
      c.y2 = c.y1 + (steep ? longer : shorter);
      compare.check(c);
    }
    EXPECT_EQ(compare.mismatches, 0) << lineWidth << " px; first: " << compare.first;
  }
}

}  // namespace
