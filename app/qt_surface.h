#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QStaticText>
#include <string>
#include <string_view>
#include <vector>

#include "app/label_stamps.h"
#include "render/by_text.h"
#include "render/clip.h"
#include "render/device_pixels.h"
#include "render/drawing_surface.h"

namespace vevuvi {

// What the surface and any other painter of the same picture must agree on
// besides the pixel geometry of render/device_pixels.h.
namespace device_geometry {

// The window font at `ratio`, sized in device pixels.
QFont Font(qreal ratio);

// The cell that `text` takes in `metrics`' font, in its pixels: the line
// height, and the advance or, where the last glyph's ink reaches past it (a
// bold "a" does by a pixel), the ink's right edge, so that a text fitted
// inside an area by its cell is drawn there whole.
QSizeF TextCell(const QFontMetrics& metrics, const QString& text);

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
  // Filled on first use, also by the const extent query.
  mutable ByText<LaidOutText> laidOut_;
  LabelStamps stamps_;  // the labels as Qt drew them, for copying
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
