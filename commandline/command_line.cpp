#include "commandline/command_line.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "commandline/system_error.h"
#include "scene/catalan_text.h"

#ifndef VEVUVI_VERSION
#define VEVUVI_VERSION "0.0.0"
#endif

namespace vevuvi {

namespace {

// Qt's own options, as Qt 6 reads them from a program's arguments. The two
// a teacher may want are handed on, checked first; the others are named so
// that their refusal says they are Qt's, not a slip.
struct QtOptionInfo {
  std::string_view Name;
  std::optional<QtOption> HandedOn;
  std::string_view ValueName;
  std::string_view Description;
};

constexpr std::array<QtOptionInfo, 27> kQtOptions{{
    {"platform", QtOption::Platform, "NOM", "la plataforma de Qt, com ara xcb (X11) o wayland"},
    {"style", QtOption::Style, "NOM", "l'estil dels controls, com ara Fusion"},
    // A desktop's session manager starts the program again with it.
    {"session", QtOption::Session, "", ""},
    {"platformpluginpath", {}, {}, {}},
    {"platformtheme", {}, {}, {}},
    {"plugin", {}, {}, {}},
    {"qwindowgeometry", {}, {}, {}},
    {"qwindowicon", {}, {}, {}},
    {"qwindowtitle", {}, {}, {}},
    {"reverse", {}, {}, {}},
    {"display", {}, {}, {}},
    {"geometry", {}, {}, {}},
    {"title", {}, {}, {}},
    {"icon", {}, {}, {}},
    {"name", {}, {}, {}},
    {"visual", {}, {}, {}},
    {"ncols", {}, {}, {}},
    {"cmap", {}, {}, {}},
    {"sync", {}, {}, {}},
    {"nograb", {}, {}, {}},
    {"dograb", {}, {}, {}},
    {"stylesheet", {}, {}, {}},
    {"widgetcount", {}, {}, {}},
    {"qmljsdebugger", {}, {}, {}},
    {"testability", {}, {}, {}},
    {"dialogs", {}, {}, {}},
    {"fontengine", {}, {}, {}},
}};

const QtOptionInfo* QtOptionNamed(std::string_view name) {
  for (const QtOptionInfo& info : kQtOptions) {
    if (info.Name == name) return &info;
  }
  return nullptr;
}

std::string HandedOnList() {
  std::string list;
  for (const QtOptionInfo& info : kQtOptions) {
    if (!info.HandedOn || info.Description.empty()) continue;
    if (!list.empty()) list += " i ";
    list += "-" + std::string(info.Name);
  }
  return list;
}

// One option as this program reads it.
struct Known {
  enum class Kind { Help, Version, Switch, Value, Qt } What;
  const QtOptionInfo* QtInfo = nullptr;
};

bool IsSceneOrProgramOption(const CommandLineSyntax& syntax, std::string_view name, bool& takesValue) {
  if (const auto field = SceneFieldNamed(name)) {
    takesValue = InfoOf(*field).TakesValue;
    return true;
  }
  for (const ProgramOption& option : syntax.Options) {
    if (option.Name == name) {
      takesValue = !option.ValueName.empty();
      return true;
    }
  }
  return false;
}

std::optional<Known> Lookup(const CommandLineSyntax& syntax, std::string_view name, bool twoDashes) {
  if (twoDashes ? name == "help" : name == "h") return Known{Known::Kind::Help};
  if (twoDashes && name == "version") return Known{Known::Kind::Version};
  bool takesValue = false;
  if (twoDashes && IsSceneOrProgramOption(syntax, name, takesValue)) {
    return Known{takesValue ? Known::Kind::Value : Known::Kind::Switch};
  }
  if (const QtOptionInfo* info = QtOptionNamed(name)) return Known{Known::Kind::Qt, info};
  return std::nullopt;
}

std::optional<std::string> CheckQtValue(const QtChoices& qt, QtOption option, const std::string& shown,
                                        std::string_view value) {
  switch (option) {
    case QtOption::Platform:
      if (!QtHasPlatforms(qt, value)) {
        return shown + ": Qt no té cap plataforma " + QuoteVisibly(value) + " en aquest ordinador";
      }
      break;
    case QtOption::Style:
      if (value.empty() || !qt.HasStyle(value)) {
        return shown + ": Qt no té cap estil " + QuoteVisibly(value) + " en aquest ordinador";
      }
      break;
    case QtOption::Session: break;
  }
  return std::nullopt;
}

// The number of characters of UTF-8 `text`, for the help's columns.
std::size_t Width(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// "  --lent TIPUS          convergent o divergent (convergent)"
constexpr std::size_t kHelpColumn = 24;
std::string HelpLine(const std::string& left, std::string_view description) {
  std::string line = "  " + left;
  const std::size_t width = Width(line);
  line += std::string(width < kHelpColumn ? kHelpColumn - width : 1, ' ');
  return line + std::string(description) + "\n";
}

std::string Option(std::string_view name, std::string_view valueName) {
  return "--" + std::string(name) + (valueName.empty() ? "" : " " + std::string(valueName));
}

}  // namespace

// The part of a list entry before ':' names the plug-in; Qt tries the
// entries of "wayland;xcb" in turn.
bool QtHasPlatforms(const QtChoices& qt, std::string_view value) {
  if (value.empty()) return false;
  while (true) {
    const auto semicolon = value.find(';');
    const std::string_view entry = value.substr(0, semicolon);
    const std::string_view key = entry.substr(0, entry.find(':'));
    if (key.empty() || !qt.HasPlatform(key)) return false;
    if (semicolon == std::string_view::npos) return true;
    value.remove_prefix(semicolon + 1);
  }
}

bool GivenArguments::Has(std::string_view name) const {
  return std::any_of(Options.begin(), Options.end(), [&](const auto& option) { return option.first == name; });
}

std::optional<std::string> GivenArguments::Value(std::string_view name) const {
  for (auto option = Options.rbegin(); option != Options.rend(); ++option) {
    if (option->first == name) return option->second;
  }
  return std::nullopt;
}

ParsedArguments ParseArguments(const CommandLineSyntax& syntax, std::span<const std::string> arguments) {
  GivenArguments given;
  bool onlyPositional = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (onlyPositional || argument.size() < 2 || argument[0] != '-') {
      given.Positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      onlyPositional = true;
      continue;
    }
    const bool twoDashes = argument[1] == '-';
    const std::string_view body = std::string_view(argument).substr(twoDashes ? 2 : 1);
    const auto equals = body.find('=');
    const std::string name(body.substr(0, equals));
    std::optional<std::string> value;
    if (equals != std::string_view::npos) value = std::string(body.substr(equals + 1));
    const std::string shown = (twoDashes ? "--" : "-") + name;

    const auto known = Lookup(syntax, name, twoDashes);
    if (!known) return CommandLineError{"opció desconeguda: " + ShowVisibly(name.empty() ? argument : shown)};
    const bool takesValue =
        known->What == Known::Kind::Value || (known->What == Known::Kind::Qt && known->QtInfo->HandedOn);
    if (known->What == Known::Kind::Qt && !syntax.Qt) {
      return CommandLineError{shown + ": és una opció de Qt, i " + syntax.Command + " no obre cap finestra"};
    }
    if (known->What == Known::Kind::Qt && !known->QtInfo->HandedOn) {
      return CommandLineError{shown + ": és una opció de Qt que " + syntax.Command + " no admet; admet " +
                              HandedOnList()};
    }
    if (!takesValue && value) return CommandLineError{shown + ": aquesta opció no porta cap valor"};
    if (takesValue && !value) {
      if (i + 1 == arguments.size()) return CommandLineError{shown + ": falta el valor"};
      value = arguments[++i];
    }
    switch (known->What) {
      case Known::Kind::Help: return InfoRequest::Help;
      case Known::Kind::Version: return InfoRequest::Version;
      case Known::Kind::Qt:
        if (const auto refused = CheckQtValue(*syntax.Qt, *known->QtInfo->HandedOn, shown, *value)) {
          return CommandLineError{*refused};
        }
        given.ForQt.push_back("-" + std::string(known->QtInfo->Name));
        given.ForQt.push_back(*value);
        break;
      case Known::Kind::Switch:
      case Known::Kind::Value: given.Options.emplace_back(name, value); break;
    }
  }
  return given;
}

std::variant<SceneSetup, std::string> ReadScene(const GivenArguments& given, std::optional<std::string_view> text,
                                                std::string_view textName) {
  const std::string fromText = std::string(textName) + ": ";
  SceneFields fields;
  if (text) {
    if (const auto refused = ReadSceneText(*text, fields)) return fromText + MessageOf(*refused);
  }
  for (const SceneFieldInfo& info : kSceneFields) {
    if (!given.Has(info.Name)) continue;
    const std::optional<std::string> value = given.Value(info.Name);
    const auto refused =
        fields.Set(info.Field, info.TakesValue ? std::optional<std::string_view>(*value) : std::nullopt);
    if (refused) return "--" + MessageOf(*refused);
  }
  const SceneTextResult scene = fields.Finish();
  if (const auto* refused = std::get_if<SceneTextError>(&scene)) {
    // The field that moved last may be an option's or the text's.
    return (given.Has(refused->Field) ? "--" : fromText) + MessageOf(*refused);
  }
  return std::get<SceneSetup>(scene);
}

std::string OptionTable(const CommandLineSyntax& syntax) {
  const auto own = [&](bool values) {
    std::string lines;
    for (const ProgramOption& option : syntax.Options) {
      if (SceneFieldNamed(option.Name) || option.ValueName.empty() == values) continue;
      lines += HelpLine(Option(option.Name, option.ValueName), option.Description);
    }
    return lines;
  };
  const auto scene = [&](bool values) {
    std::string lines;
    for (const SceneFieldInfo& info : kSceneFields) {
      if (info.TakesValue != values) continue;
      lines += HelpLine(Option(info.Name, info.ValueName), FieldHelp(info.Field));
    }
    return lines;
  };
  return scene(true) + own(true) + scene(false) + own(false) + HelpLine("-h, --help", "mostra aquesta ajuda") +
         HelpLine("--version", "mostra la versió");
}

std::string QtOptionTable() {
  std::string lines;
  for (const QtOptionInfo& info : kQtOptions) {
    if (info.HandedOn && !info.Description.empty()) lines += HelpLine("-" + std::string(info.Name) + " " + std::string(info.ValueName), info.Description);
  }
  return lines;
}

std::string VersionText(std::string_view command, std::string_view about) {
  return std::string(command) + " " VEVUVI_VERSION "\n" + std::string(about) + "\n";
}

std::string RefusalLine(const CommandLineSyntax& syntax, std::string_view message) {
  if (!syntax.HelpHint) return NoticeLine(syntax.Command, message);
  return syntax.Command + ": " + std::string(message) + " (vegeu " + syntax.Command + " --help)\n";
}

std::string NoticeLine(std::string_view command, std::string_view message) {
  return std::string(command) + ": " + std::string(message) + "\n";
}

std::optional<std::string> WriteInfo(std::FILE* out, std::string_view text, InfoRequest what) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0) return std::nullopt;
  return std::string("no s'ha pogut escriure ") + (what == InfoRequest::Help ? "l'ajuda" : "la versió") +
         " a la sortida estàndard: " + DescribeSystemError(errno);
}

std::variant<GivenArguments, int> StartCommandLine(const CommandLineSyntax& syntax,
                                                   std::span<const std::string> arguments,
                                                   const std::function<std::string(InfoRequest)>& infoText,
                                                   std::FILE* out, std::FILE* errors) {
  ParsedArguments parsed = ParseArguments(syntax, arguments);
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
    const auto failure = WriteInfo(out, infoText(*info), *info);
    if (!failure) return 0;
    std::fputs(NoticeLine(syntax.Command, *failure).c_str(), errors);
    return 2;
  }
  if (const auto* refused = std::get_if<CommandLineError>(&parsed)) {
    std::fputs(RefusalLine(syntax, refused->Message).c_str(), errors);
    return 2;
  }
  return std::move(std::get<GivenArguments>(parsed));
}

std::string NoPlatformMessage(std::string_view platform, bool missing) {
  if (missing) return "QT_QPA_PLATFORM: Qt no té cap plataforma " + QuoteVisibly(platform) + " en aquest ordinador";
  return "QT_QPA_PLATFORM: Qt no ha pogut obrir la plataforma " + QuoteVisibly(platform) +
         " (sense aquesta variable, no cal cap pantalla)";
}

std::string NoWindowMessage(std::string_view display, std::string_view waylandDisplay,
                            std::optional<std::string_view> missingPlatform) {
  if (missingPlatform) return NoPlatformMessage(*missingPlatform, true);
  if (display.empty() && waylandDisplay.empty()) {
    return "no hi ha cap pantalla on obrir la finestra: ni DISPLAY ni WAYLAND_DISPLAY no en diuen cap "
           "(vevuvi-figura fa figures sense pantalla)";
  }
  return "no s'ha pogut obrir la finestra a la pantalla (DISPLAY=" + QuoteVisibly(display) +
         ", WAYLAND_DISPLAY=" + QuoteVisibly(waylandDisplay) + ")";
}

}  // namespace vevuvi
