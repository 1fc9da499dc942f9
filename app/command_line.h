#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "commandline/command_line.h"
#include "scene/scene_text.h"

namespace vevuvi {

inline constexpr const char* kWindowCommand = "vevuvi";

// The scene to open after the About dialog. A scene the command line could
// not read opens as the start-up scene, with `Problem` saying why (one line,
// naming the field), so that a teacher's broken link still starts the program.
struct WindowStart {
  SceneSetup Scene;
  std::optional<std::string> Problem;
  std::vector<std::string> ForQt;  // the arguments Qt is given: -platform, -style
};

using WindowCommandLine = std::variant<WindowStart, InfoRequest, CommandLineError>;

// The window's syntax, asking `qt` about platforms and styles.
CommandLineSyntax WindowSyntax(const QtChoices& qt);

// `arguments` without the program name. A scene text or link and the
// scene's single options may both be given; the options win.
WindowCommandLine ParseWindowCommandLine(std::span<const std::string> arguments, const QtChoices& qt);

std::string WindowHelpText();
std::string WindowVersionText();

// Reads the arguments before Qt is started: a help or version request is
// printed on `out`, a command line it cannot read told on `errors`, each
// with its exit status; otherwise the scene to open and Qt's arguments.
std::variant<WindowStart, int> StartFromCommandLine(std::span<const std::string> arguments, const QtChoices& qt,
                                                    std::FILE* out, std::FILE* errors);

}  // namespace vevuvi
