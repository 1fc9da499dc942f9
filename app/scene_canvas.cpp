#include "app/scene_canvas.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <cmath>
#include <optional>

#include "app/scene_clipboard.h"
#include "interaction/mouse.h"
#include "render/draw_scene.h"

namespace vevuvi {

namespace {

constexpr QSize kInitialClientSize{563, 316};  // pixels

Qt::CursorShape ToQtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::VerticalResize: return Qt::SizeVerCursor;
    case CursorShape::HorizontalResize: return Qt::SizeHorCursor;
    case CursorShape::DefaultArrow: break;
  }
  return Qt::ArrowCursor;
}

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

SceneCanvas::SceneCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);                 // hover moves arrive without a button
  setAttribute(Qt::WA_OpaquePaintEvent);  // the scene covers every pixel
  setFocusPolicy(Qt::StrongFocus);  // Ctrl+C copies the scene
  const QPalette colours = palette();
  surface_.SetSystemColours(colours.color(QPalette::Base), colours.color(QPalette::Text));
  InstallCopyKey(*this);
}

QSize SceneCanvas::sizeHint() const { return kInitialClientSize; }

void SceneCanvas::resetScene() { ResetSceneState(scene_); }

void SceneCanvas::setSwitches(const Switches& switches) {
  switches_ = switches;
  repaintNow();
}

void SceneCanvas::setGeometry(const SceneState& geometry) {
  ResetSceneState(scene_);
  scene_.AxisY = geometry.AxisY;
  scene_.LensX = geometry.LensX;
  scene_.ObjectX = geometry.ObjectX;
  scene_.ObjectHeight = geometry.ObjectHeight;
  scene_.FocalLength = geometry.FocalLength;
  repaintNow();
}

QImage SceneCanvas::picture() {
  const qreal ratio = devicePixelRatioF();
  QImage image(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)),
               QImage::Format_RGB32);
  SceneState still = scene_;
  still.HintVisible = false;
  drawScene(image, ratio, still);
  image.setDevicePixelRatio(ratio);
  return image;
}

void SceneCanvas::repaintNow() { repaint(); }

void SceneCanvas::drawScene(QImage& target, qreal devicePixelRatio, const SceneState& scene) {
  surface_.Begin(target, devicePixelRatio);
  DrawScene(surface_, scene, switches_);
  surface_.End();
}

void SceneCanvas::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  QPainter painter(this);
  if (std::optional<QImage> view = DeviceView(painter, size(), ratio)) {
    painter.end();  // the scene is drawn on the same memory with a painter of its own
    drawScene(*view, ratio, scene_);
    return;
  }
  const QSize deviceSize(static_cast<int>(std::ceil(width() * ratio)),
                         static_cast<int>(std::ceil(height() * ratio)));
  if (fallback_.size() != deviceSize) fallback_ = QImage(deviceSize, QImage::Format_RGB32);
  fallback_.setDevicePixelRatio(1);
  drawScene(fallback_, ratio, scene_);
  fallback_.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), fallback_);
}

void SceneCanvas::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  if (MousePress(scene_, *this, p.x(), p.y()) == Redraw::Yes) repaintNow();
}

void SceneCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  if (MouseMove(scene_, *this, p.x(), p.y()) == Redraw::Yes) repaintNow();
}

void SceneCanvas::mouseReleaseEvent(QMouseEvent*) { MouseRelease(scene_, *this); }

void SceneCanvas::leaveEvent(QEvent*) {
  if (MouseLeave(scene_) == Redraw::Yes) repaintNow();
}

// Only a change of shape goes to the window system: on Wayland every
// setCursor is a request and a commit of the cursor surface.
void SceneCanvas::SetCursorShape(CursorShape shape) {
  if (shape == cursor_) return;
  cursor_ = shape;
  setCursor(ToQtCursor(shape));
}

}  // namespace vevuvi
