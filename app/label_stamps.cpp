#include "app/label_stamps.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace vevuvi {

namespace {

// Beyond this many colours under a label, telling them apart costs about
// what Qt's blending does.
constexpr std::size_t kMaxColours = 4;
// Every copy is forgotten past this; a drag makes them again as it goes.
constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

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

bool LabelStamps::addStamp(Look& look, const QRect& reach, const QStaticText& laidOut, const QFont& font,
                           const QColor& colour, const TextOffset& offset, QImage::Format format, QRgb under) {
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
  if (!RingUntouched(pixels, under)) return false;
  bytes_ += static_cast<std::size_t>(pixels.sizeInBytes());
  look.onColours.push_back(Stamp{under, std::move(pixels)});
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
    return false;
  }

  const qsizetype stride = target.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
  QRgb* const first = reinterpret_cast<QRgb*>(target.bits()) + region.top() * stride + region.left();
  const int width = region.width(), height = region.height();

  // The colours under it, the first few.
  std::array<QRgb, kMaxColours> under{};
  std::size_t colours = 0;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = first + y * stride;
    for (int x = 0; x < width; ++x) {
      const QRgb p = row[x];
      if (std::find(under.begin(), under.begin() + colours, p) != under.begin() + colours) continue;
      if (colours == kMaxColours) return false;
      under[colours++] = p;
    }
  }

  // The copy on each of them, made where missing.
  std::array<std::size_t, kMaxColours> index{};
  for (std::size_t k = 0; k < colours; ++k) {
    const auto on = [&] {
      return std::find_if(look.onColours.begin(), look.onColours.end(),
                          [&](const Stamp& s) { return s.under == under[k]; });
    };
    if (on() == look.onColours.end() &&
        !addStamp(look, entry.reach, laidOut, font, colour, offset, target.format(), under[k])) {
      // Its ink reaches further than a copy holds: this text is Qt's for good.
      entry.reach = QRect();
      entry.looks.clear();
      return false;
    }
    index[k] = static_cast<std::size_t>(on() - look.onColours.begin());
  }
  const auto copyRow = [&](std::size_t k, int y) {
    return reinterpret_cast<const QRgb*>(look.onColours[index[k]].pixels.constScanLine(y));
  };

  if (colours == 1) {
    for (int y = 0; y < height; ++y) std::memcpy(first + y * stride, copyRow(0, y), sizeof(QRgb) * width);
    return true;
  }
  for (int y = 0; y < height; ++y) {
    QRgb* row = first + y * stride;
    std::array<const QRgb*, kMaxColours> from{};
    for (std::size_t k = 0; k < colours; ++k) from[k] = copyRow(k, y);
    for (int x = 0; x < width; ++x) {
      std::size_t k = 0;
      while (row[x] != under[k]) ++k;  // always one of them: each colour there was counted
      row[x] = from[k][x];
    }
  }
  return true;
}

}  // namespace vevuvi
