#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <variant>

#include "figure/figure_command.h"

namespace vevuvi {

// The caption's height in pixels, 0 without one.
double LegendHeight(const FigureRequest& request);

// The whole picture's size in device pixels, caption included.
QSize FigureDeviceSize(const FigureRequest& request);

// The whole PNG picture: the scene on the window's own surface, at the
// request's scale, and the caption below it.
QImage RenderRaster(const FigureRequest& request);
// The same picture on a vector painter whose units are pixels.
void PaintVector(QPainter& painter, const FigureRequest& request);

// The file's whole content in the request's format, made in memory so that
// nothing the encoders do can fail half-way through a file; or why Qt could
// not make it.
std::variant<QByteArray, QString> EncodeFigure(const FigureRequest& request);

}  // namespace vevuvi
