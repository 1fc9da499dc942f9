#pragma once

#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace vevuvi::test {

// What `widget` shows on the screen right now: its part of its window's
// backing store, the memory the window system shows (on the offscreen
// platform, grabbing a window reads exactly that). QWidget::grab() would paint
// the widget afresh from its current state instead, and so could never see a
// redraw that did not happen.
inline QImage OnScreen(const QWidget& widget) {
  const QWidget* top = widget.window();
  const QPoint at = widget.mapTo(top, QPoint(0, 0));
  return top->screen()
      ->grabWindow(top->winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Waits until the screen shows what `widget` would paint from its state now:
// a paint asked for with update() comes with a later round of the event
// loop. False when it has not come by the deadline.
[[nodiscard]] inline bool ShowsItsState(QWidget& widget) {
  return QTest::qWaitFor([&] {
    return OnScreen(widget) == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  });
}

}  // namespace vevuvi::test
