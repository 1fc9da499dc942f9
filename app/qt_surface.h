#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

#include "render/clip.h"
#include "render/drawing_surface.h"

class QWidget;

namespace vevuvi {

// The drawing surface on Qt: a retained image of the client area at device
// resolution, which the window shows when the scene is complete.
//
// A one-pixel line is one logical pixel: on a scaled display it is
// round(ratio) device pixels wide (2 at 1.5x and 2x), so that it keeps its
// weight on a projector and never falls between device pixels.
class QtSurface final : public DrawingSurface {
 public:
  QtSurface();

  // The window background and text colours of the platform.
  void SetSystemColours(QColor background, QColor text);

  // Starts a picture of `logicalSize` client pixels at `devicePixelRatio`,
  // reusing the image while its size stays; End() finishes it.
  void Begin(QSize logicalSize, qreal devicePixelRatio);
  void End();
  const QImage& Image() const { return image_; }

  // The widget whose cursor SetCursorShape drives; none for off-screen use.
  void SetCursorWidget(QWidget* widget);

  void Clear() override;
  void SetColour(Colour colour) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetLineStyle(LineStyle style) override;
  void DrawText(std::string_view text, double x, double y) override;
  void SetCursorShape(CursorShape shape) override;
  CursorShape GetCursorShape() const override { return cursor_; }

 private:
  void Line(double x1, double y1, double x2, double y2, const QColor& colour);
  void Dots(const Segment& deviceSegment, const QColor& colour);

  QImage image_;
  QPainter painter_;
  qreal ratio_ = 1;
  int lineWidth_ = 1;  // device pixels
  QFont font_;
  qreal fontAscent_ = 0;  // device pixels

  QColor background_ = Qt::white;
  QColor current_ = Qt::black;
  LineStyle style_ = LineStyle::Solid;
  CursorShape cursor_ = CursorShape::DefaultArrow;
  QWidget* cursorWidget_ = nullptr;
};

}  // namespace vevuvi
