#include "app/client_area.h"

#include <QMouseEvent>
#include <QPainter>

namespace vevuvi {

namespace {
constexpr QSize kInitialClientSize{563, 316};  // pixels
}

ClientArea::ClientArea(ClientAreaEvents& events, QWidget* parent)
    : QWidget(parent), events_(events) {
  setMouseTracking(true);                      // hover moves arrive without a button
  setAttribute(Qt::WA_OpaquePaintEvent);       // the picture covers every pixel
  setFocusPolicy(Qt::NoFocus);
}

QSize ClientArea::sizeHint() const { return kInitialClientSize; }

bool ClientArea::PictureIsCurrent() const {
  const QImage& picture = events_.Picture();
  return !picture.isNull() && picture.devicePixelRatio() == devicePixelRatioF() &&
         picture.deviceIndependentSize().toSize() == size();
}

void ClientArea::paintEvent(QPaintEvent*) {
  // The retained picture is always the last complete scene; an expose only
  // needs it drawn anew when the area has changed size or pixel ratio.
  if (!PictureIsCurrent()) events_.Form_Paint();
  QPainter painter(this);
  painter.drawImage(QPointF(0, 0), events_.Picture());
}

void ClientArea::mousePressEvent(QMouseEvent* event) { events_.Form_MouseDown(event->position()); }

void ClientArea::mouseMoveEvent(QMouseEvent* event) { events_.Form_MouseMove(event->position()); }

void ClientArea::mouseReleaseEvent(QMouseEvent* event) { events_.Form_MouseUp(event->position()); }

}  // namespace vevuvi
