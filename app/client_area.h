#pragma once

#include <QPointF>
#include <QWidget>

namespace vevuvi {

// What the main window does with the events of its client area.
class ClientAreaEvents {
 public:
  virtual ~ClientAreaEvents() = default;
  virtual void Form_Paint() = 0;
  virtual void Form_MouseDown(QPointF position) = 0;
  virtual void Form_MouseMove(QPointF position) = 0;
  virtual void Form_MouseUp(QPointF position) = 0;
  // The picture the last redraw left, to be shown on the screen.
  virtual const QImage& Picture() const = 0;
};

// The main window's client area: forwards its events and shows the retained
// picture. Qt grabs the pointer while a button is held, so moves and the
// release keep coming when the pointer leaves the window.
class ClientArea final : public QWidget {
 public:
  explicit ClientArea(ClientAreaEvents& events, QWidget* parent = nullptr);

  QSize sizeHint() const override;

  // The picture on screen is no longer the scene (new size or ratio).
  bool PictureIsCurrent() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  ClientAreaEvents& events_;
};

}  // namespace vevuvi
