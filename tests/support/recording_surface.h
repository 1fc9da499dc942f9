#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "render/drawing_surface.h"
#include "render/window_metrics.h"

namespace vevuvi::test {

// A drawing surface that logs every call as one short line of text, so that a
// failing test prints the sequence it got. Numbers keep six significant
// digits: 233.333... is logged as 233.333.
//
// Its font is a fixed grid: every character (UTF-8 code point) is kCharWidth
// wide and a line is kLineHeight high, so that tests can say exactly where a
// text cell ends. The area is the program's client area unless a test sets it.
class RecordingSurface final : public DrawingSurface {
 public:
  static constexpr double kCharWidth = 7;    // pixels
  static constexpr double kLineHeight = 13;  // pixels

  std::vector<std::string> calls;
  Extent area = kClientArea;

  void Clear() override { calls.push_back("clear"); }
  void SetColour(Colour c) override { calls.push_back("colour " + Name(c)); }
  void DrawLine(double x1, double y1, double x2, double y2) override {
    calls.push_back("line " + Points(x1, y1, x2, y2));
  }
  void DrawLine(double x1, double y1, double x2, double y2, Colour c) override {
    calls.push_back("line " + Points(x1, y1, x2, y2) + " " + Name(c));
  }
  void SetLineStyle(LineStyle style) override {
    calls.push_back(style == LineStyle::Dotted ? "dotted" : "solid");
  }
  void DrawText(std::string_view text, double x, double y) override {
    calls.push_back("text " + std::string(text) + " @ " + Number(x) + " " + Number(y));
  }
  Extent TextExtent(std::string_view text) const override {
    return Extent{kCharWidth * static_cast<double>(CodePoints(text)), kLineHeight};
  }
  Extent AreaSize() const override { return area; }

  static std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
  }

  static std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v == 0 ? 0.0 : v);  // no "-0"
    return buffer;
  }
  static std::string Points(double x1, double y1, double x2, double y2) {
    return Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2);
  }
  static std::string Name(Colour c) {
    struct Named { Colour colour; const char* name; };
    static const Named kNames[] = {{{128, 128, 128}, "grey"}, {{0, 0, 0}, "black"},
                                   {{0, 0, 128}, "blue"},     {{0, 128, 0}, "green"},
                                   {{128, 0, 0}, "red"},      {{128, 128, 0}, "yellow"},
                                   {{128, 0, 128}, "purple"}};
    for (const auto& n : kNames) {
      if (n.colour == c) return n.name;
    }
    return std::to_string(c.R) + "," + std::to_string(c.G) + "," + std::to_string(c.B);
  }
};

// Whether `run` stands in `calls` as one contiguous stretch.
inline bool ContainsRun(const std::vector<std::string>& calls, const std::vector<std::string>& run) {
  if (run.empty()) return true;
  for (std::size_t i = 0; i + run.size() <= calls.size(); ++i) {
    bool match = true;
    for (std::size_t j = 0; j < run.size() && match; ++j) match = calls[i + j] == run[j];
    if (match) return true;
  }
  return false;
}

}  // namespace vevuvi::test
