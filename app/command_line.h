#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "scene/scene_text.h"

namespace vevuvi {

// What the window's command line asks for: a scene to open, its help or its
// version, or nothing it understands.
enum class WindowInfo { Help, Version };

// The scene to open after the About dialog. A scene the command line could
// not read opens as the start-up scene, with `Problem` saying why (one line,
// naming the field), so that a teacher's broken link still starts the program.
struct WindowStart {
  SceneSetup Scene;
  std::optional<QString> Problem;
};

// A command line that is not a scene at all (an unknown option, a second
// argument): one line naming what is wrong.
struct CommandLineError {
  QString Message;
};

using WindowCommandLine = std::variant<WindowStart, WindowInfo, CommandLineError>;

// `arguments` without the program name, and without the options Qt took for
// itself. A scene text or link and the scene's single options may both be
// given; the options win.
WindowCommandLine ParseWindowCommandLine(const QStringList& arguments);

// Whether the command line asks only for the help or the version, which need
// no display: read before Qt opens one.
std::optional<WindowInfo> InfoRequested(const QStringList& arguments);

QString WindowHelpText();
QString WindowVersionText();
QString InfoText(WindowInfo info);

// Reads the arguments and, for a help or version request, prints it on `out`
// and gives the exit status; for a command line it cannot read, prints the
// message on `errors` and gives 2; otherwise the scene to open, any problem
// with it already told on `errors`.
std::variant<SceneSetup, int> StartFromCommandLine(const QStringList& arguments, FILE* out, FILE* errors);

}  // namespace vevuvi
