#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/clip.h"
#include "render/drawing_surface.h"

namespace vevuvi {

// Where the surface's pixels go, in device pixels: what the surface and any
// other painter of the same picture must agree on.
namespace device_geometry {

// A one-pixel line is one logical pixel: on a scaled display it is
// round(ratio) device pixels wide (2 at 1.5x and 2x), so that it keeps its
// weight on a projector and never falls between device pixels.
inline int LineWidth(qreal ratio) { return std::max(1, static_cast<int>(std::lround(ratio))); }

// The window font at `ratio`, sized in device pixels.
QFont Font(qreal ratio);

// A line in device pixels on an image of `deviceSize`. Qt's rasteriser works
// in fixed point and must never see extreme coordinates, so a line reaching
// far beyond the image is cut first, to a margin around it wide enough that
// end caps and dots outside do not change what is inside; ordinary lines
// pass untouched. Empty when nothing of the line comes near the image.
std::optional<Segment> DeviceLine(double x1, double y1, double x2, double y2, qreal ratio,
                                  QSize deviceSize);

// The device pixels [Left, Right) x [Top, Bottom) that a horizontal or
// vertical line of `lineWidth` covers; empty for a sloped line. A one-pixel
// line covers the pixels its end points fall in and every pixel between,
// which is what Qt's aliased cosmetic stroker paints; wider lines are centred
// on the line like the dots.
std::optional<Rect> AxisParallelPixels(const Segment& line, int lineWidth);

// The dots of a dotted line: squares of one line width, one every three
// widths along the longer axis, each on whole device pixels (Qt's own dash
// stroker gives ragged dots for pens wider than one pixel). Calls `dot` with
// the device pixels of each.
template <class Dot>
void ForEachDot(const Segment& line, int lineWidth, Dot dot) {
  const double dx = line.X2 - line.X1;
  const double dy = line.Y2 - line.Y1;
  const double major = std::max(std::abs(dx), std::abs(dy));
  const double period = 3.0 * lineWidth;
  const double offset = (lineWidth - 1) / 2.0;  // centres the square on the line
  const int count = static_cast<int>(major / period);
  // Steps along the longer axis are exact multiples of the period.
  const bool alongX = std::abs(dx) >= std::abs(dy);
  for (int i = 0; i <= count; ++i) {
    const double step = i * period;
    const double alongMajor = major > 0 ? step / major : 0;
    const double px = alongX ? line.X1 + std::copysign(step, dx) : line.X1 + alongMajor * dx;
    const double py = alongX ? line.Y1 + alongMajor * dy : line.Y1 + std::copysign(step, dy);
    const double x = std::floor(px - offset);
    const double y = std::floor(py - offset);
    dot(Rect{x, y, x + lineWidth, y + lineWidth});
  }
}

// Whether a text whose cell starts at device pixel (left, top) can reach
// into an image of `deviceSize`; one that cannot is not drawn at all.
bool TextMayShow(double left, double top, QSize deviceSize);

}  // namespace device_geometry

// The drawing surface on Qt: draws the scene on an image of device pixels,
// the window's own backing store or an image of the surface's.
// A one-pixel line is one logical pixel, whole device pixels wide.
//
// Fast where the scene spends its time: axis-parallel lines (the grid, the
// axis, the lens and every shaft) are written straight into the image, and
// each label is laid out once. The pixels are those that drawing every call
// through QPainter gives; the tests hold the two side by side.
class QtSurface final : public DrawingSurface {
 public:
  // The window background and text colours of the platform.
  void SetSystemColours(QColor background, QColor text);

  // Whether Begin(QImage&) can draw on images of this format.
  static bool CanDrawOn(QImage::Format format);

  // Starts a picture on `target`, whose pixels are device pixels at
  // `devicePixelRatio` (the image's own ratio must be 1, so that the painter
  // works in device pixels): a view of the window's backing store, for one.
  // End() finishes it; the target must outlive the picture.
  void Begin(QImage& target, qreal devicePixelRatio);
  // Starts a picture of `logicalSize` client pixels on the surface's own
  // image, reused while its size stays.
  void Begin(QSize logicalSize, qreal devicePixelRatio);
  void End();
  // The surface's own image, as the last picture on it left it.
  const QImage& Image() const { return image_; }

  void Clear() override;
  void SetColour(Colour colour) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetLineStyle(LineStyle style) override;
  void DrawText(std::string_view text, double x, double y) override;
  Extent TextExtent(std::string_view text) const override;
  Extent AreaSize() const override;

 private:
  void Line(double x1, double y1, double x2, double y2, const QColor& colour);
  void FillDeviceRect(const Rect& pixels, const QColor& colour);
  struct LaidOutText {
    QStaticText Text;
    QSizeF Cell;  // advance and line height, device pixels
  };
  const LaidOutText& LaidOut(std::string_view text) const;
  void FlushLines();

  QImage image_;            // the surface's own picture
  QImage* target_ = &image_;  // what the current picture is drawn on
  QPainter painter_;
  qreal ratio_ = 1;
  int lineWidth_ = 1;  // device pixels
  QFont font_;
  qreal fontRatio_ = 0;   // the ratio font_ and the laid-out texts are for
  qreal fontHeight_ = 0;  // device pixels
  // Looked up by string_view, without making a string on every label.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // Filled on first use, also by the const extent query.
  mutable std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> laidOut_;
  QColor pen_;  // colour of the pen last set on the painter
  // Sloped lines of one colour, waiting to go to Qt in one call: each call
  // has a fixed cost far above that of its pixels.
  std::vector<QLineF> pending_;
  QColor pendingColour_;

  QColor background_ = Qt::white;
  QColor current_ = Qt::black;
  LineStyle style_ = LineStyle::Solid;
};

}  // namespace vevuvi
