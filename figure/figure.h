#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <variant>

#include "render/drawing_surface.h"
#include "scene/scene_state.h"

namespace vevuvi {

enum class FigureFormat { Png, Svg, Pdf };

// The program's initial client area, in pixels: what a figure shows unless
// asked for another size.
inline constexpr QSize kDefaultFigureSize{563, 316};
// Limits on what one command line may ask for: a finer scale than this is
// no sharper on any printer, and a larger picture is a typing error.
inline constexpr double kMaxScale = 16;               // device pixels per pixel
inline constexpr double kMaxDevicePixels = 100e6;     // of the area drawn
inline constexpr int kMaxSide = 32767;                // pixels, either side

// One figure, as a command line describes it.
struct FigureRequest {
  SceneState Scene;  // the hover hint stays off: a figure has no pointer
  Switches SceneSwitches;
  QSize Size = kDefaultFigureSize;  // the area of the scene drawn, pixels
  double Scale = 1;                 // PNG only: device pixels per pixel
  bool Legend = false;
  bool Overwrite = false;
  QString Output;
  FigureFormat Format = FigureFormat::Png;
};

// What the command line asks for besides a figure.
enum class InfoRequest { Help, Version };

// A refused command line or a failed write: one line, naming the option or
// the output it is about.
struct FigureError {
  QString Message;
};

using ParsedCommandLine = std::variant<FigureRequest, InfoRequest, FigureError>;

// `arguments` without the program name.
ParsedCommandLine ParseFigureCommandLine(const QStringList& arguments);

QString FigureHelpText();
QString FigureVersionText();

// The caption's height in pixels, 0 without one.
double LegendHeight(const FigureRequest& request);

// The whole PNG picture: the scene on the window's own surface, at the
// request's scale, and the caption below it.
QImage RenderRaster(const FigureRequest& request);
// The same picture on a vector painter whose units are pixels.
void PaintVector(QPainter& painter, const FigureRequest& request);

// Writes the figure to a temporary file beside the output and renames it
// into place, so that no half-written figure is ever left under the name.
std::optional<FigureError> WriteFigure(const FigureRequest& request);

// The whole command: 0 for a figure, help or version; 2 for a refused
// command line or a figure that could not be written, with one line on
// `errors`.
int RunFigureCommand(const QStringList& arguments, FILE* out, FILE* errors);

}  // namespace vevuvi
