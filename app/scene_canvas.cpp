#include "app/scene_canvas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/scene_accessible.h"
#include "app/scene_clipboard.h"
#include "interaction/mouse.h"
#include "qtdraw/qt_convert.h"
#include "render/contrast.h"
#include "render/draw_scene.h"
#include "render/keyboard_mark.h"

namespace vevuvi {

namespace {

Qt::CursorShape ToQtCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::VerticalResize: return Qt::SizeVerCursor;
    case CursorShape::HorizontalResize: return Qt::SizeHorCursor;
    case CursorShape::Move: return Qt::SizeAllCursor;
    case CursorShape::DefaultArrow: break;
  }
  return Qt::ArrowCursor;
}

// The arrow keys alone or with Shift (also on the keypad); with any other
// modifier a key is not the scene's.
std::optional<Arrow> ArrowOf(const QKeyEvent& event) {
  if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Left: return Arrow::Left;
    case Qt::Key_Right: return Arrow::Right;
    case Qt::Key_Up: return Arrow::Up;
    case Qt::Key_Down: return Arrow::Down;
    default: return std::nullopt;
  }
}

// The part of the device that `painter` paints this widget on, as an image
// sharing its memory, when that device is an image the surface can draw on
// and the widget maps onto whole device pixels.
std::optional<QImage> DeviceView(QPainter& painter, QSize logicalSize, qreal ratio) {
  QPaintEngine* engine = painter.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  auto* image = static_cast<QImage*>(device);
  if (!QtSurface::canDrawOn(image->format())) return std::nullopt;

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

// Whether one of the program's popup menus or modal dialogs is on the screen
// or being shown; Qt sends the leave while it shows one, before it counts it
// as the active popup.
bool PopupOrModalShown() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](const QWidget* w) {
    return w->isVisible() && (w->windowType() == Qt::Popup || w->isModal());
  });
}

}  // namespace

SceneCanvas::SceneCanvas(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);                 // hover moves arrive without a button
  setAttribute(Qt::WA_OpaquePaintEvent);  // the scene covers every pixel
  setFocusPolicy(Qt::StrongFocus);  // the keys move the scene, Ctrl+C copies it
  installSceneAccessibility(this);
  // The platform's colours where the scene reads well on them; a dark
  // scheme's would hide the scene's dark tones.
  const QPalette colours = palette();
  const Backdrop backdrop =
      ReadableBackdrop({FromQColor(colours.color(QPalette::Base)), FromQColor(colours.color(QPalette::Text))});
  surface_.setSystemColours(ToQColor(backdrop.Background), ToQColor(backdrop.Text));
  InstallCopyKey(*this);
}

QSize SceneCanvas::sizeHint() const { return kClientSize; }

void SceneCanvas::resetScene() { setGeometry(SceneGeometry{}); }

void SceneCanvas::setSwitches(const Switches& switches) {
  if (switches == switches_) return;
  switches_ = switches;
  update();
  emit sceneChanged(scene_);
}

void SceneCanvas::setGeometry(const SceneGeometry& geometry, const ExerciseState& exercise) {
  const SceneState before = scene_;
  SetGeometry(scene_, geometry, exercise);
  update();  // also where only a hint or a drag went
  reportChanges(before);
}

void SceneCanvas::setImageHidden(bool hidden) {
  if (scene_.Exercise.ImageHidden == hidden) return;
  const SceneState before = scene_;
  scene_.Exercise.ImageHidden = hidden;
  // A shown image ends the mark's drag and its keys: the check is made.
  scene_.DragPrediction = false;
  if (!hidden && keys_.PredictionChosen) keys_.MarkVisible = false;
  update();
  reportChanges(before);
}

QImage SceneCanvas::picture() {
  const qreal ratio = devicePixelRatioF();
  QImage image(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio)),
               QImage::Format_RGB32);
  SceneState still = scene_;
  still.HintVisible = false;
  paintScene(image, ratio, still, false);
  image.setDevicePixelRatio(ratio);
  return image;
}

void SceneCanvas::reportChanges(const SceneState& before) {
  const SceneGeometry& geometry = scene_;
  const SceneGeometry& geometryBefore = before;
  if (geometry != geometryBefore) emit sceneChanged(geometryBefore);
  if (scene_.Exercise != before.Exercise) emit exerciseChanged();
}

void SceneCanvas::paintScene(QImage& target, qreal devicePixelRatio, const SceneState& scene, bool keyboardMark) {
  surface_.begin(target, devicePixelRatio);
  DrawScene(surface_, scene, switches_);
  if (keyboardMark && keys_.PredictionChosen) DrawPredictionKeyboardMark(surface_, scene);
  else if (keyboardMark) DrawKeyboardMark(surface_, scene, keys_.Chosen);
  surface_.end();
}

void SceneCanvas::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  QPainter painter(this);
  if (std::optional<QImage> view = DeviceView(painter, size(), ratio)) {
    painter.end();  // the scene is drawn on the same memory with a painter of its own
    paintScene(*view, ratio, scene_, keys_.MarkVisible);
    return;
  }
  const QSize deviceSize(static_cast<int>(std::ceil(width() * ratio)),
                         static_cast<int>(std::ceil(height() * ratio)));
  if (fallback_.size() != deviceSize) fallback_ = QImage(deviceSize, QImage::Format_RGB32);
  fallback_.setDevicePixelRatio(1);
  paintScene(fallback_, ratio, scene_, keys_.MarkVisible);
  fallback_.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), fallback_);
}

// The mouse takes the keyboard mark away; without a mark it does what it did.
void SceneCanvas::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  const SceneState before = scene_;
  const Redraw mark = HideKeyboardMark(keys_);
  if (MousePress(scene_, cursorPort_, p.x(), p.y()) == Redraw::Yes || mark == Redraw::Yes) update();
  reportChanges(before);
}

void SceneCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  const SceneState before = scene_;
  const Redraw mark = HideKeyboardMark(keys_);
  const Redraw picture = MouseMove(scene_, cursorPort_, p.x(), p.y()) == Redraw::Yes ? Redraw::Yes : mark;
  // Told before the paint, so that what shows the scene beside it (the
  // strip of measures) is painted in the same frame.
  reportChanges(before);
  if (picture == Redraw::Yes) {
    // A drag's move is painted before the next event is read, each one: the
    // picture follows the hand move by move, straight into the backing store,
    // at the cost the drag's benchmark counts (event, drag, paint, flush).
    // Left to the event loop, the moves queued meanwhile would be shown as
    // one jump. A hover's hint can wait for it.
    if (AnyDrag(scene_)) {
      repaint();
    } else {
      update();
    }
  }
}

void SceneCanvas::mouseReleaseEvent(QMouseEvent*) { MouseRelease(scene_, cursorPort_); }

void SceneCanvas::leaveEvent(QEvent*) {
  // Qt also sends a leave when a popup menu or a modal dialog opens and takes
  // the pointer's events, though the pointer has not moved: the hint stays.
  if (PopupOrModalShown()) return;
  if (MouseLeave(scene_) == Redraw::Yes) update();
}

void SceneCanvas::setMovableValue(Movable movable, double value) {
  const SceneState before = scene_;
  if (MoveTo(scene_, movable, value) == Redraw::Yes) update();
  reportChanges(before);
}

void SceneCanvas::keyPressEvent(QKeyEvent* event) {
  if (event->key() == kSummaryKey && !(event->modifiers() & ~Qt::KeypadModifier)) return announceWholeScene(this);
  const std::optional<Arrow> arrow = ArrowOf(*event);
  if (!arrow) return QWidget::keyPressEvent(event);
  const SceneState before = scene_;
  const KeyOutcome outcome = PressArrow(scene_, keys_, *arrow, event->modifiers() & Qt::ShiftModifier);
  if (outcome.Picture == Redraw::Yes) update();
  if (!outcome.Handled) event->ignore();
  reportChanges(before);
}

// Tab past the last thing leaves the scene for the next control; where there
// is none, it comes round to the first thing again.
bool SceneCanvas::focusNextPrevChild(bool next) {
  const TabDirection direction = next ? TabDirection::Forward : TabDirection::Backward;
  if (hasFocus() && ChooseNext(keys_, scene_, direction)) {
    update();
    announceChoice(this);
    return true;
  }
  if (QWidget::focusNextPrevChild(next) && !hasFocus()) return true;
  enterByTab(direction);
  return true;
}

void SceneCanvas::enterByTab(TabDirection direction) {
  EnterByTab(keys_, scene_, direction);
  update();
  announceChoice(this);
}

void SceneCanvas::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    EnterByTab(keys_, scene_, event->reason() == Qt::TabFocusReason ? TabDirection::Forward : TabDirection::Backward);
    update();
  }
  // Qt tells a screen reader that the canvas has the focus after this
  // handler; the chosen thing's focus must come after that, or the reader
  // follows the canvas and drops what the thing says.
  QMetaObject::invokeMethod(this, [this] { announceChoice(this); }, Qt::QueuedConnection);
}

// Without the keyboard the keys do not act, so the mark goes.
void SceneCanvas::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (HideKeyboardMark(keys_) == Redraw::Yes) update();
}

// Only a change of shape goes to the window system: on Wayland every
// setCursor is a request and a commit of the cursor surface.
void SceneCanvas::setCursorShape(CursorShape shape) {
  if (shape == cursor_) return;
  cursor_ = shape;
  setCursor(ToQtCursor(shape));
}

}  // namespace vevuvi
