#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <variant>

#include "render/window_metrics.h"
#include "scene/scene_state.h"

namespace vevuvi {

enum class FigureFormat { Png, Svg, Pdf };

// The program's initial client area: what a figure shows unless asked for
// another size.
inline constexpr QSize kDefaultFigureSize{static_cast<int>(kClientArea.Width), static_cast<int>(kClientArea.Height)};
// Limits on what one command line may ask for: a finer scale than this is
// no sharper on any printer, and a larger picture is a typing error.
inline constexpr int kMaxScale = 16;               // device pixels per pixel
inline constexpr double kMaxDevicePixels = 100e6;  // of the area drawn
inline constexpr int kMaxSide = 32767;             // pixels, either side

// One figure, as a command line describes it.
struct FigureRequest {
  SceneState scene;  // the hover hint stays off: a figure has no pointer; its
                     // exercise may hide the image and place a prediction
  Switches switches;
  QSize size = kDefaultFigureSize;  // the area of the scene drawn, pixels
  int scale = 1;                    // PNG only: device pixels per pixel
  bool legend = false;
  bool overwrite = false;
  QString output;
  FigureFormat format = FigureFormat::Png;
};

// What the command line asks for besides a figure.
enum class InfoRequest { Help, Version };

// A refused command line or a failed write: one line, naming the option or
// the output it is about.
struct FigureError {
  QString message;
};

using ParsedCommandLine = std::variant<FigureRequest, InfoRequest, FigureError>;

// `arguments` without the program name.
ParsedCommandLine parseFigureCommandLine(const QStringList& arguments);

QString figureHelpText();
QString figureVersionText();

// `text` between Catalan quotes, every control character shown visibly.
QString quoted(const QString& text);

// The whole command: 0 for a figure, help or version; 2 for a refused
// command line or anything that could not be written, with one line on
// `errors`.
int runFigureCommand(const QStringList& arguments, FILE* out, FILE* errors);

}  // namespace vevuvi
