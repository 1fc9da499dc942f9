#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace vevuvi {

// What the main window does with the events of its client area.
class ClientAreaEvents {
 public:
  virtual ~ClientAreaEvents() = default;
  // Draws the whole scene on `target`: the client area's device pixels at
  // `devicePixelRatio`.
  virtual void Form_Paint(QImage& target, qreal devicePixelRatio) = 0;
  virtual void Form_MouseDown(QPointF position) = 0;
  virtual void Form_MouseMove(QPointF position) = 0;
  virtual void Form_MouseUp(QPointF position) = 0;
};

// The main window's client area: forwards its events. Qt grabs the pointer
// while a button is held, so moves and the release keep coming when the
// pointer leaves the window.
//
// The scene is drawn straight into the window's backing store, the memory Qt
// puts on the screen, so that no copy of the picture is made on the way; on a
// platform whose backing store is not such an image it is drawn into an image
// of its own and copied.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(ClientAreaEvents& events, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ClientAreaEvents& events_;
  QImage fallback_;  // only where the backing store cannot be drawn on
};

}  // namespace vevuvi
