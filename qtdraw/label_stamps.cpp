#include "qtdraw/label_stamps.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace vevuvi {

namespace {

// A label lies on the background, the grid and a line or two; one over
// more colours than this (over another's antialiased edge) is left to Qt.
constexpr std::size_t kMaxColours = 4;
// Every copy is forgotten past this; a drag makes them again as it goes.
// A drag at 1x keeps well under a megabyte: the image's label at each of
// the 64 fractions, on a colour or two.
constexpr std::size_t kMaxBytes = std::size_t{4} << 20;
// What an offset seen once costs to remember, about.
constexpr std::size_t kLookBytes = 128;

// Positions past this are never on a screen and would not fit Qt's 1/64
// pixel arithmetic.
constexpr double kFarthest = 1 << 20;

std::uint64_t LookKey(const QColor& colour, const TextOffset& offset, QImage::Format format) {
  return std::uint64_t{colour.rgba()} | std::uint64_t(offset.stepX) << 32 | std::uint64_t(offset.stepY) << 38 |
         std::uint64_t(format) << 44;
}

// Whether each pixel of the image's outermost ring is still `under`.
bool RingUntouched(const QImage& image, QRgb under) {
  const int w = image.width(), h = image.height();
  const auto row = [&](int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); };
  for (int y : {0, h - 1}) {
    if (!std::all_of(row(y), row(y) + w, [&](QRgb p) { return p == under; })) return false;
  }
  for (int y = 1; y < h - 1; ++y) {
    if (row(y)[0] != under || row(y)[w - 1] != under) return false;
  }
  return true;
}

}  // namespace

TextOffset TextOffsetAt(QPointF at) {
  // As Qt makes its fixed-point numbers: scaled by 64 and cut towards zero.
  const int x = static_cast<int>(at.x() * 64);
  const int y = static_cast<int>(at.y() * 64);
  // Whole pixels round down, so that the fraction is never negative.
  const auto whole = [](int v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); };
  return TextOffset{whole(x), whole(y), x - whole(x) * 64, y - whole(y) * 64};
}

void LabelStamps::clear() {
  labels_.clear();
  bytes_ = 0;
}

LabelStamps::Label& LabelStamps::label(std::string_view text, const QStaticText& laidOut, const QFont& font) {
  auto it = labels_.find(text);
  if (it != labels_.end()) return it->second;
  const QString string = laidOut.text();
  const QFontMetrics metrics(font);
  // The cell and the glyphs' ink, which may overhang it, and room for
  // antialiasing and the fraction of a pixel around both.
  const QRect ink = metrics.boundingRect(string).translated(0, metrics.ascent());
  const QRect cell(0, 0, metrics.horizontalAdvance(string), metrics.height());
  const int margin = std::max(3, metrics.height() / 4);
  const QRect reach = ink.united(cell).adjusted(-margin, -margin, margin, margin);
  return labels_.emplace(std::string(text), Label{reach, {}}).first->second;
}

QImage LabelStamps::drawn(const QRect& reach, const QStaticText& laidOut, const QFont& font, const QColor& colour,
                         const TextOffset& offset, QImage::Format format, QRgb under) {
  QImage pixels(reach.size(), format);
  // The very word of the target, whatever its format makes of it.
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(pixels.scanLine(y));
    std::fill(row, row + pixels.width(), under);
  }
  {
    // As the surface's painter is set up for text.
    QPainter painter(&pixels);
    painter.setClipRect(pixels.rect());
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(colour);
    // Exact in binary, so Qt's cut to 1/64 gives back these very steps.
    painter.drawStaticText(QPointF(-reach.left() + offset.stepX / 64.0, -reach.top() + offset.stepY / 64.0),
                           laidOut);
  }
  if (!RingUntouched(pixels, under)) return QImage();
  return pixels;
}

bool LabelStamps::addInk(Look& look, const QImage& pixels, QRgb under) {
  const int width = pixels.width();
  if (look.ink.empty()) look.ink.assign(static_cast<std::size_t>(width) * pixels.height(), false);
  bool grew = false;
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if (row[x] == under) continue;
      auto bit = look.ink[static_cast<std::size_t>(y) * width + x];
      if (!bit) grew = true;
      bit = true;
    }
  }
  if (!grew) return false;
  look.rows.clear();
  look.runs.clear();
  for (int y = 0; y < pixels.height(); ++y) {
    const auto ink = [&](int x) { return x < width && look.ink[static_cast<std::size_t>(y) * width + x]; };
    const std::size_t firstRun = look.runs.size();
    for (int x = 0; x < width; ++x) {
      if (!ink(x)) continue;
      int end = x;
      while (ink(end)) ++end;
      look.runs.push_back(Run{x, end});
      x = end;
    }
    if (look.runs.size() > firstRun) {
      look.rows.push_back(Row{y, look.runs[firstRun].left, look.runs.back().right, firstRun, look.runs.size()});
    }
  }
  return true;
}

bool LabelStamps::draw(QImage& target, std::string_view text, const QStaticText& laidOut, const QFont& font,
                       const QColor& colour, QPointF at) {
  if (!(std::abs(at.x()) < kFarthest && std::abs(at.y()) < kFarthest)) return false;
  if (bytes_ > kMaxBytes) clear();
  Label& entry = label(text, laidOut, font);
  if (entry.reach.isEmpty()) return false;  // its ink once reached past its copy
  const TextOffset offset = TextOffsetAt(at);
  const QRect region = entry.reach.translated(offset.pixelX, offset.pixelY);
  if (!target.rect().contains(region)) return false;
  Look& look = entry.looks[LookKey(colour, offset, target.format())];
  if (!look.seen) {
    look.seen = true;
    bytes_ += kLookBytes;
    return false;
  }
  const auto toQt = [&] {
    // Its ink reaches further than a copy holds: this text is Qt's for good.
    entry.reach = QRect();
    entry.looks.clear();
    return false;
  };
  if (look.ink.empty()) {
    // Which pixels the glyphs touch, seen on a colour far from the text's in
    // each channel, where the faintest of them changes a pixel.
    const QRgb ink = colour.rgb();
    const QRgb far = qRgb(qRed(ink) < 128 ? 255 : 0, qGreen(ink) < 128 ? 255 : 0, qBlue(ink) < 128 ? 255 : 0);
    const QImage probe = drawn(entry.reach, laidOut, font, colour, offset, target.format(), far);
    if (probe.isNull()) return toQt();
    addInk(look, probe, far);
    bytes_ += look.ink.size() / 8 + look.rows.size() * sizeof(Row) + look.runs.size() * sizeof(Run);
  }

  const qsizetype stride = target.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* const first = reinterpret_cast<QRgb*>(target.bits()) + region.top() * stride + region.left();

  // The colours under the ink, and a copy on each. A row of one colour
  // from its first pixel of ink to its last is the common case, found at
  // once by comparing the row with itself one pixel on; only other rows are
  // looked at pixel by pixel. A copy that changes a pixel the others leave
  // alone grows the ink: then look again.
  constexpr std::size_t kMixed = kMaxColours;
  std::vector<std::size_t>& rowColour = rowColours_;
  std::array<QRgb, kMaxColours> under{};
  std::array<std::size_t, kMaxColours> index{};
  std::size_t colours = 0;
  const auto colourIndex = [&](QRgb p) {
    const auto known = std::find(under.begin(), under.begin() + colours, p);
    if (known != under.begin() + colours) return static_cast<std::size_t>(known - under.begin());
    if (colours == kMaxColours) return kMixed;
    under[colours] = p;
    return colours++;
  };
  for (bool again = true; again;) {
    again = false;
    colours = 0;
    rowColour.assign(look.rows.size(), kMixed);
    for (std::size_t r = 0; r < look.rows.size(); ++r) {
      const Row& row = look.rows[r];
      const QRgb* pixels = first + row.row * stride;
      const std::size_t length = static_cast<std::size_t>(row.right - row.left);
      if (std::memcmp(pixels + row.left, pixels + row.left + 1, sizeof(QRgb) * (length - 1)) == 0) {
        rowColour[r] = colourIndex(pixels[row.left]);
        if (rowColour[r] == kMixed) return false;
        continue;
      }
      QRgb last = pixels[row.left];
      if (colourIndex(last) == kMixed) return false;
      for (std::size_t i = row.firstRun; i < row.endRun; ++i) {
        for (int x = look.runs[i].left; x < look.runs[i].right; ++x) {
          if (pixels[x] == last) continue;
          last = pixels[x];
          if (colourIndex(last) == kMixed) return false;
        }
      }
    }
    for (std::size_t k = 0; k < colours; ++k) {
      const auto on = [&] {
        return std::find_if(look.onColours.begin(), look.onColours.end(),
                            [&](const Stamp& s) { return s.under == under[k]; });
      };
      if (on() == look.onColours.end()) {
        QImage pixels = drawn(entry.reach, laidOut, font, colour, offset, target.format(), under[k]);
        if (pixels.isNull()) return toQt();
        if (addInk(look, pixels, under[k])) again = true;
        bytes_ += static_cast<std::size_t>(pixels.sizeInBytes());
        look.onColours.push_back(Stamp{under[k], std::move(pixels)});
      }
      index[k] = static_cast<std::size_t>(on() - look.onColours.begin());
    }
  }

  const auto copyRow = [&](std::size_t k, int y) {
    return reinterpret_cast<const QRgb*>(look.onColours[index[k]].pixels.constScanLine(y));
  };
  for (std::size_t r = 0; r < look.rows.size(); ++r) {
    const Row& row = look.rows[r];
    QRgb* pixels = first + row.row * stride;
    if (rowColour[r] != kMixed) {
      // Between its runs of ink the copy is that one colour, as the row is.
      std::memcpy(pixels + row.left, copyRow(rowColour[r], row.row) + row.left,
                  sizeof(QRgb) * static_cast<std::size_t>(row.right - row.left));
      continue;
    }
    std::array<const QRgb*, kMaxColours> from{};
    for (std::size_t k = 0; k < colours; ++k) from[k] = copyRow(k, row.row);
    for (std::size_t i = row.firstRun; i < row.endRun; ++i) {
      for (int x = look.runs[i].left; x < look.runs[i].right; ++x) {
        std::size_t k = 0;
        while (pixels[x] != under[k]) ++k;  // always one of them: each colour there was counted
        pixels[x] = from[k][x];
      }
    }
  }
  return true;
}

}  // namespace vevuvi
