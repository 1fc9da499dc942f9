#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "render/clip.h"
#include "render/drawing_surface.h"

namespace vevuvi {

// The drawing surface on Qt: draws the scene on an image of device pixels,
// the window's own backing store or an image of the surface's.
//
// A one-pixel line is one logical pixel: on a scaled display it is
// round(ratio) device pixels wide (2 at 1.5x and 2x), so that it keeps its
// weight on a projector and never falls between device pixels.
//
// Fast where the scene spends its time: axis-parallel lines (the grid, the
// axis, the lens and every shaft) are written straight into the image, and
// each label is laid out once. Plain mode draws every call through QPainter
// instead; the two give the same pixels, which the tests check.
class QtSurface final : public DrawingSurface {
 public:
  enum class Mode { Fast, Plain };
  explicit QtSurface(Mode mode = Mode::Fast);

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
  void Dots(const Segment& deviceSegment, const QColor& colour);
  bool FillAxisParallel(const Segment& deviceSegment, const QColor& colour);
  void FillDeviceRect(double left, double top, double right, double bottom, const QColor& colour);
  struct LaidOutText {
    QStaticText Text;
    QSizeF Cell;  // advance and line height, device pixels
  };
  const LaidOutText& LaidOut(std::string_view text) const;
  void FlushLines();

  Mode mode_;

  QImage image_;            // the surface's own picture
  QImage* target_ = &image_;  // what the current picture is drawn on
  QPainter painter_;
  qreal ratio_ = 1;
  int lineWidth_ = 1;  // device pixels
  QFont font_;
  qreal fontRatio_ = 0;   // the ratio font_ and the laid-out texts are for
  qreal fontAscent_ = 0;  // device pixels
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
