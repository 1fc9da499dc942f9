#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <string>
#include <string_view>

#include "qtdraw/label_stamps.h"
#include "raster/clip.h"
#include "raster/pixel_fill.h"
#include "raster/text_cache.h"
#include "render/drawing_surface.h"

namespace vevuvi {

// The drawing surface on Qt: draws the scene on an image of device pixels,
// the window's own backing store or a figure's picture.
// A one-pixel line is one logical pixel, whole device pixels wide.
//
// Fast where the scene spends its time: every line (the grid, the axis, the
// lens and every shaft axis-parallel, the rays and arrowheads sloped) is
// written straight into the image, and each label is laid out once. The pixels are those that drawing every call
// through QPainter gives; the tests hold the two side by side.
//
// Its own members are named as Qt names them (begin() and end() as
// QPainter's); the DrawingSurface members it implements keep the plain
// interface's names.
class QtSurface final : public DrawingSurface {
 public:
  // The window background and text colours of the platform.
  void setSystemColours(QColor background, QColor text);

  // Whether begin() can draw on images of this format.
  static bool canDrawOn(QImage::Format format);

  // Starts a picture on `target`, whose pixels are device pixels at
  // `devicePixelRatio` (the image's own ratio must be 1, so that the painter
  // works in device pixels): a view of the window's backing store, for one.
  // end() finishes it; the target must outlive the picture.
  void begin(QImage& target, qreal devicePixelRatio);
  void end();

  void Clear() override;
  void SetColour(Colour colour) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetLineStyle(LineStyle style) override;
  void DrawText(std::string_view text, double x, double y) override;
  Extent TextExtent(std::string_view text) const override;
  Extent AreaSize() const override;

 private:
  void line(double x1, double y1, double x2, double y2, const QColor& colour);
  void fillDeviceRect(const Rect& pixels, const QColor& colour);
  struct LaidOutText {
    QStaticText text;
    QSizeF cell;  // advance and line height, device pixels
  };
  const LaidOutText& laidOut(std::string_view text) const;

  QImage* target_ = nullptr;  // what the current picture is drawn on
  PixelImage pixels_{};       // its memory
  QPainter painter_;
  qreal ratio_ = 1;
  int lineWidth_ = 1;  // device pixels
  QFont font_;
  qreal fontRatio_ = 0;   // the ratio font_ and the laid-out texts are for
  // Filled on first use, also by the const extent query.
  mutable TextCache<LaidOutText> laidOut_;
  LabelStamps stamps_;  // the labels as Qt drew them, for copying

  QColor background_ = Qt::white;
  QColor current_ = Qt::black;
  LineStyle style_ = LineStyle::Solid;
};

}  // namespace vevuvi
