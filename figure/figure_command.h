#pragma once

#include <QSize>
#include <QString>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "commandline/command_line.h"
#include "render/window_metrics.h"
#include "scene/scene_state.h"

namespace vevuvi {

inline constexpr const char* kFigureCommand = "vevuvi-figura";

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
  SceneState Scene;  // the hover hint stays off: a figure has no pointer
  Switches SceneSwitches;
  bool ShowImage = true;  // false: an exercise, the image left for the student
  QSize Size = kDefaultFigureSize;  // the area of the scene drawn, pixels
  // Device pixels per pixel of a PNG. An SVG or a PDF takes the option and
  // stays as it is: vectorial, it prints at the same size as the PNG.
  int Scale = 1;
  bool Legend = false;
  bool Overwrite = false;
  QString Output;
  FigureFormat Format = FigureFormat::Png;
};

// A refused command line or a failed write: one line, naming the option or
// the output it is about.
struct FigureError {
  QString Message;
};

CommandLineSyntax FigureSyntax();

// The figure of arguments the syntax allowed; needs no Qt application, so
// that every refusal of the command line comes before one is built. The
// caption's share of the picture's size is checked by CheckFigureArea.
std::variant<FigureRequest, FigureError> FigureFrom(const GivenArguments& given);

// Whether the whole picture, caption included, is within the limits; needs
// the fonts, so a Qt application.
std::optional<FigureError> CheckFigureArea(const FigureRequest& request);

using ParsedCommandLine = std::variant<FigureRequest, InfoRequest, FigureError>;

// `arguments` without the program name: all of the above at once.
ParsedCommandLine ParseFigureCommandLine(std::span<const std::string> arguments);

std::string FigureHelpText();
std::string FigureVersionText();
std::string FigureInfoText(InfoRequest info);

// `text` between Catalan quotes, every control character shown visibly.
QString Quoted(const QString& text);

}  // namespace vevuvi
