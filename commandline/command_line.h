#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "scene/scene_text.h"

namespace vevuvi {

// The command line of both programs, read from the arguments' bytes before
// anything of Qt exists: the scene's options (one per row of kSceneFields,
// so that a new field is an option of both at once), each program's own
// options, --help and --version, and the few options of Qt that a window
// program hands on. Every refusal is one Catalan line, with any control
// character of what the user typed shown visibly.

// An option of one program, beside the scene's options.
struct ProgramOption {
  std::string Name;         // without the dashes: "mida"
  std::string ValueName;    // what the help calls its value, "AMPLExALT"; empty for a switch
  std::string Description;  // the help's line, in Catalan
};

// Qt's own options a window program hands on to Qt: a platform and a style
// a teacher may choose, and the session a desktop restores the program in.
// Qt's others are refused: they either mean nothing to a teacher or let Qt
// print English and stop.
enum class QtOption { Platform, Style, Session };

// What the Qt a window program runs on has: whether a platform plug-in and a
// style answer to a name, asked before Qt is started, so that a typing slip
// is refused in Catalan instead of ending the program in Qt.
struct QtChoices {
  std::function<bool(std::string_view)> HasPlatform;
  std::function<bool(std::string_view)> HasStyle;
};

// Whether Qt has every platform that `value` names, as -platform and
// QT_QPA_PLATFORM name them: "xcb", "xcb:option", "wayland;xcb".
bool QtHasPlatforms(const QtChoices& qt, std::string_view value);

struct CommandLineSyntax {
  std::string Command;                 // the program's name, as its lines begin
  std::vector<ProgramOption> Options;  // a name a scene field has is the scene's
  std::optional<QtChoices> Qt;         // set for a window program: -platform and -style
  bool HelpHint = false;               // a refusal ends "(vegeu COMMAND --help)"
};

enum class InfoRequest { Help, Version };

// What a command line gave that its syntax allows, for the program to read.
struct GivenArguments {
  // Every option in the order given, by name without the dashes, with its
  // value; a switch has none.
  std::vector<std::pair<std::string, std::optional<std::string>>> Options;
  std::vector<std::string> Positional;
  // Qt's options as Qt reads them, "-platform", "xcb", "-style", "Fusion":
  // the only arguments the program gives Qt.
  std::vector<std::string> ForQt;

  bool Has(std::string_view name) const;
  // The value given last, as the last of an option given twice wins.
  std::optional<std::string> Value(std::string_view name) const;
};

// A command line the program cannot take: one line, without the program's
// name, naming the option or the argument it is about.
struct CommandLineError {
  std::string Message;
};

using ParsedArguments = std::variant<GivenArguments, InfoRequest, CommandLineError>;

// Options are "--name value", "--name=value" and "-h"; Qt's take one dash or
// two. A value is the next argument whatever it is ("--alcada -40"), and
// after "--" every argument is positional. The first of --help, --version
// and anything wrong, in the order given, decides.
ParsedArguments ParseArguments(const CommandLineSyntax& syntax, std::span<const std::string> arguments);

// The scene of the scene options laid over `text` (a scene text or a page
// link), which a message calls `textName`; or why it cannot be, naming the
// option ("--alcada: ...") or the text ("--escena: focal: ...").
std::variant<SceneSetup, std::string> ReadScene(const GivenArguments& given, std::optional<std::string_view> text,
                                                std::string_view textName);

// The help's table of options, one line each: the scene's options and the
// program's that take a value, then the switches, then --help and --version.
std::string OptionTable(const CommandLineSyntax& syntax);
// The same lines for the options of Qt that a window program hands on.
std::string QtOptionTable();

// "vevuvi 0.1.0" and the program's line about itself.
std::string VersionText(std::string_view command, std::string_view about);

// The line a refusal of the command line writes on standard error.
std::string RefusalLine(const CommandLineSyntax& syntax, std::string_view message);
// Any other line of the program on standard error: "vevuvi-figura: ...".
std::string NoticeLine(std::string_view command, std::string_view message);

// Writes a help or a version on `out`, to the last byte; a standard output
// that does not take it (a full disk, a closed pipe) is a failure, with the
// line that says so.
std::optional<std::string> WriteInfo(std::FILE* out, std::string_view text, InfoRequest what);

// What every program does with its command line before it builds Qt: a help
// or version request written on `out` (status 0, or 2 when it cannot be
// written), a refusal told on `errors` (status 2); otherwise the arguments.
std::variant<GivenArguments, int> StartCommandLine(const CommandLineSyntax& syntax,
                                                   std::span<const std::string> arguments,
                                                   const std::function<std::string(InfoRequest)>& infoText,
                                                   std::FILE* out, std::FILE* errors);

// Why a window program could not open its window once Qt was started with a
// command line that is right: the one line said instead of Qt's own.
// `display` and `waylandDisplay` are the environment's (empty when unset),
// `missingPlatform` a platform QT_QPA_PLATFORM names that Qt does not have.
std::string NoWindowMessage(std::string_view display, std::string_view waylandDisplay,
                            std::optional<std::string_view> missingPlatform);
// The same for a program that needs no display, whose platform is Qt's
// offscreen one unless QT_QPA_PLATFORM names `platform`.
std::string NoPlatformMessage(std::string_view platform, bool missing);

}  // namespace vevuvi
