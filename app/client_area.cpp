#include "app/client_area.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <optional>

#include "app/qt_surface.h"

namespace vevuvi {

namespace {

constexpr QSize kInitialClientSize{563, 316};  // pixels

// The part of the device that `painter` paints this widget on, as an image
// sharing its memory, when that device is an image the surface can draw on
// and the widget maps onto whole device pixels.
std::optional<QImage> DeviceView(QPainter& painter, QSize logicalSize, qreal ratio) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  if (!QtSurface::CanDrawOn(image->format())) return std::nullopt;

  const QTransform t = painter.deviceTransform();
  if (t.type() > QTransform::TxScale) return std::nullopt;
  const qreal dx = t.dx(), dy = t.dy();
  if (dx != std::floor(dx) || dy != std::floor(dy) || dx < 0 || dy < 0) return std::nullopt;
  const int left = static_cast<int>(dx), top = static_cast<int>(dy);
  const int width = std::min(static_cast<int>(std::ceil(logicalSize.width() * ratio)), image->width() - left);
  const int height = std::min(static_cast<int>(std::ceil(logicalSize.height() * ratio)), image->height() - top);
  if (width <= 0 || height <= 0) return std::nullopt;
  uchar* origin = image->bits() + top * image->bytesPerLine() + left * 4;
  return QImage(origin, width, height, image->bytesPerLine(), image->format());
}

}  // namespace

ClientArea::ClientArea(ClientAreaEvents& events, QWidget* parent)
    : QWidget(parent), events_(events) {
  setMouseTracking(true);                 // hover moves arrive without a button
  setAttribute(Qt::WA_OpaquePaintEvent);  // the scene covers every pixel
  setFocusPolicy(Qt::NoFocus);
}

QSize ClientArea::sizeHint() const { return kInitialClientSize; }

void ClientArea::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  QPainter painter(this);
  if (std::optional<QImage> view = DeviceView(painter, size(), ratio)) {
    painter.end();  // the scene is drawn on the same memory with a painter of its own
    events_.Form_Paint(*view, ratio);
    return;
  }
  const QSize deviceSize(static_cast<int>(std::ceil(width() * ratio)),
                         static_cast<int>(std::ceil(height() * ratio)));
  if (fallback_.size() != deviceSize) fallback_ = QImage(deviceSize, QImage::Format_RGB32);
  fallback_.setDevicePixelRatio(1);
  events_.Form_Paint(fallback_, ratio);
  fallback_.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), fallback_);
}

void ClientArea::mousePressEvent(QMouseEvent* event) { events_.Form_MouseDown(event->position()); }

void ClientArea::mouseMoveEvent(QMouseEvent* event) { events_.Form_MouseMove(event->position()); }

void ClientArea::mouseReleaseEvent(QMouseEvent* event) { events_.Form_MouseUp(event->position()); }

}  // namespace vevuvi
