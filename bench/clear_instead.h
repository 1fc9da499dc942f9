#pragma once

#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include "qtdraw/qt_surface.h"

namespace vevuvi::bench {

// Takes over the canvas's paint while on: clears, through a surface of the
// same kind, the same backing store the canvas draws on, and nothing more.
// The floor that the scene's drawing stands on, measured in the same window
// and the same memory (two windows of 3840x2160 differ by a few per cent
// from where their memory lies).
class ClearInstead final : public QObject {
 public:
  bool on = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!on || event->type() != QEvent::Paint) return false;
    auto* widget = static_cast<QWidget*>(watched);
    QPainter painter(widget);
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device->devType() != QInternal::Image) return false;  // DrawsOnBackingStore() has refused it
    auto* store = static_cast<QImage*>(device);
    painter.end();
    QImage view(store->bits(), store->width(), store->height(), store->bytesPerLine(), store->format());
    surface_.begin(view, widget->devicePixelRatioF());
    surface_.Clear();
    surface_.end();
    return true;
  }

 private:
  QtSurface surface_;
};

}  // namespace vevuvi::bench
