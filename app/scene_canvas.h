#pragma once

#include <QImage>
#include <QWidget>

#include "interaction/cursor_port.h"
#include "interaction/keyboard.h"
#include "qtdraw/qt_surface.h"
#include "scene/scene_state.h"

namespace vevuvi {

// The main window's client area: owns the scene and draws it, and turns its
// own paint, mouse and key events into calls of the plain libraries (the mouse
// and the keys to interaction/, the picture to render/). With the keyboard
// focus, Tab chooses a thing and the arrows move it; a screen reader sees the
// scene through app/scene_accessible.h. Qt grabs the pointer while a button
// is held, so moves and the release keep coming when the pointer leaves.
//
// The scene is drawn straight into the window's backing store, the memory Qt
// puts on the screen, so that no copy of the picture is made on the way; on a
// platform whose backing store is not such an image it is drawn into an image
// of its own and copied.
class SceneCanvas final : public QWidget {
  Q_OBJECT

 public:
  explicit SceneCanvas(QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // The start-up geometry, with no drag on and no hint; the picture follows.
  void resetScene();
  // The switches as the menus hold them; the picture follows.
  void setSwitches(const Switches& switches);
  // A scene's geometry, with no drag on and no hint; the picture follows.
  void setGeometry(const SceneGeometry& geometry);
  // The picture as the screen shows it, at its device pixel ratio, without
  // the hover hint: what a copy of the scene holds.
  QImage picture();

  const SceneState& scene() const { return scene_; }
  const Switches& switches() const { return switches_; }
  const KeyboardState& keyboard() const { return keys_; }
  // A value set outright, by a screen reader's slider: moved as a drag would.
  void setMovableValue(Movable movable, double value);

 signals:
  // The geometry or the switches have changed: by a drag, a key, a value set
  // outright, setGeometry, resetScene or setSwitches. Sent once per change,
  // after the canvas holds it (scene() and switches() are already the new
  // ones), and never for what leaves both as they were: a hover hint, a drag
  // begun or ended, a move or key that a bound refuses, the keyboard mark.
  // `before` is the geometry as it was; it is the current one when only the
  // switches changed.
  void sceneChanged(const vevuvi::SceneGeometry& before);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Sends sceneChanged when the geometry is no longer `before`.
  void reportMoves(const SceneGeometry& before);
  // `scene` with the keyboard's mark over it when `keyboardMark`.
  void paintScene(QImage& target, qreal devicePixelRatio, const SceneState& scene, bool keyboardMark);
  // The focus arrives by Tab or Shift+Tab: the first or the last thing.
  void enterByTab(TabDirection direction);
  void setCursorShape(CursorShape shape);

  // The mouse logic's view of the cursor: hands each shape to the canvas.
  class Cursor final : public CursorPort {
   public:
    explicit Cursor(SceneCanvas& canvas) : canvas_(canvas) {}
    void SetCursorShape(CursorShape shape) override { canvas_.setCursorShape(shape); }

   private:
    SceneCanvas& canvas_;
  };

  SceneState scene_;
  Switches switches_;
  QtSurface surface_;
  CursorShape cursor_ = CursorShape::DefaultArrow;
  Cursor cursorPort_{*this};
  KeyboardState keys_;
  QImage fallback_;  // only where the backing store cannot be drawn on
};

}  // namespace vevuvi
