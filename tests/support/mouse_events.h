#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace vevuvi::test {

// Sends a mouse event straight to `target`, as the window system would:
// `button` is the one that changed (none for a move), `held` those down
// after the event.
inline void SendMouse(QWidget& target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                      Qt::MouseButtons held) {
  QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &event);
}

// A move with the left button held, or a press or release of it: a drag.
inline void SendLeftDrag(QWidget& target, QEvent::Type type, QPointF at) {
  const bool move = type == QEvent::MouseMove;
  const bool held = type != QEvent::MouseButtonRelease;
  SendMouse(target, type, at, move ? Qt::NoButton : Qt::LeftButton, held ? Qt::LeftButton : Qt::NoButton);
}

}  // namespace vevuvi::test
