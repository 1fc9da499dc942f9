#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "raster/text_cache.h"

namespace vevuvi {

// Where Qt's raster engine puts a text drawn at a device position: it keeps
// positions in 1/64 pixel, cut towards zero, so a text drawn anywhere is the
// same pixels as at this whole pixel plus this fraction.
struct TextOffset {
  int pixelX = 0, pixelY = 0;  // whole device pixels, rounded down
  int stepX = 0, stepY = 0;    // 1/64 pixel past them, 0 to 63
  friend bool operator==(const TextOffset&, const TextOffset&) = default;
};
TextOffset TextOffsetAt(QPointF at);

// Copies of labels as Qt draws them, one per text, colour, 1/64 pixel offset
// and colour under it, each drawn by Qt once on an image of that one colour.
// Qt blends every glyph pixel from that pixel alone (its colour, the glyph's
// coverage, the text colour), so a label drawn over a few colours is, pixel
// for pixel, the copy made on each pixel's own colour: a copy costs a small
// part of what blending the glyphs again does.
class LabelStamps {
 public:
  // Draws `text`, laid out in `font` as `laidOut`, in `colour` with its cell's
  // top left at device position `at` of `target`, and returns true; or draws
  // nothing and returns false, for the caller to hand it to Qt: a label at a
  // fraction of a pixel not met before (making copies costs several times
  // what Qt's drawing does, worth it only for a fraction that comes back),
  // one whose copy would cross the target's edge, or one over more colours
  // than a few.
  bool draw(QImage& target, std::string_view text, const QStaticText& laidOut, const QFont& font,
            const QColor& colour, QPointF at);

  // Forgets every copy: for another font.
  void clear();

 private:
  struct Stamp {
    QRgb under = 0;  // the colour it was drawn on
    QImage pixels;
  };
  // A row of the copies from its first pixel that some copy changes to its
  // last; the runs [firstRun, endRun) are the pixels changed.
  struct Row {
    int row, left, right;
    std::size_t firstRun, endRun;
  };
  struct Run {
    int left, right;
  };
  // One text in one colour at one 1/64 offset.
  struct Look {
    bool seen = false;  // drawn once already, by Qt
    // Of each pixel of the copies, whether the glyphs touch it: only those
    // are read and written.
    std::vector<bool> ink;
    std::vector<Row> rows;
    std::vector<Run> runs;
    std::vector<Stamp> onColours;
  };
  struct Label {
    QRect reach;  // the pixels its ink may touch, from its cell's top left
    std::unordered_map<std::uint64_t, Look> looks;
  };
  Label& label(std::string_view text, const QStaticText& laidOut, const QFont& font);
  // Qt's drawing of the look on an image of the reach's size all `under`;
  // a null image where the ink reaches the image's edge.
  static QImage drawn(const QRect& reach, const QStaticText& laidOut, const QFont& font, const QColor& colour,
                      const TextOffset& offset, QImage::Format format, QRgb under);
  // Adds what `pixels` changes to the look's ink; whether that grew it.
  static bool addInk(Look& look, const QImage& pixels, QRgb under);

  TextCache<Label> labels_;
  std::vector<std::size_t> rowColours_;  // of the label being drawn, kept for its memory
  std::size_t bytes_ = 0;  // of every stamp's pixels
};

}  // namespace vevuvi
