#pragma once

#include <QImage>
#include <QWidget>

#include "app/qt_surface.h"
#include "interaction/cursor_port.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The main window's client area: owns the scene and draws it, and turns its
// own paint and mouse events into calls of the plain libraries (the mouse to
// interaction/, the picture to render/). Qt grabs the pointer while a button
// is held, so moves and the release keep coming when the pointer leaves.
//
// The scene is drawn straight into the window's backing store, the memory Qt
// puts on the screen, so that no copy of the picture is made on the way; on a
// platform whose backing store is not such an image it is drawn into an image
// of its own and copied.
class SceneCanvas final : public QWidget, private CursorPort {
  Q_OBJECT

 public:
  explicit SceneCanvas(QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // The start-up geometry, with no drag on and no hint; draws nothing.
  void resetScene();
  // The switches as the menus hold them; the picture follows at once.
  void setSwitches(const Switches& switches);
  // A scene's geometry, with no drag on and no hint; the picture follows.
  void setGeometry(const SceneState& geometry);
  // The picture as the screen shows it, at its device pixel ratio, without
  // the hover hint: what a copy of the scene holds.
  QImage picture();

  const SceneState& scene() const { return scene_; }
  const Switches& switches() const { return switches_; }
  CursorShape cursorShape() const { return cursor_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Qt lets a widget draw only inside its paint event, so a redraw asks for
  // that paint at once: the new picture is on the screen on return.
  void repaintNow();
  void drawScene(QImage& target, qreal devicePixelRatio, const SceneState& scene);

  void SetCursorShape(CursorShape shape) override;
  CursorShape GetCursorShape() const override { return cursor_; }

  SceneState scene_;
  Switches switches_;
  QtSurface surface_;
  CursorShape cursor_ = CursorShape::DefaultArrow;
  QImage fallback_;  // only where the backing store cannot be drawn on
};

}  // namespace vevuvi
