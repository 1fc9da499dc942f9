#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>
#include <string>

#include "qtdraw/qt_convert.h"
#include "scene/catalan_text.h"

#ifndef VEVUVI_VERSION
#define VEVUVI_VERSION "0.0.0"
#endif

namespace vevuvi {

namespace {

constexpr const char* kCommand = "vevuvi";

const char* const kExamples[] = {
    "vevuvi --objecte-x 250 --trama",
    "vevuvi 'lent=divergent&focal=80&alcada=-40'",
    "vevuvi 'https://escola.cat/vevuvi.html#objecte-x=250&trama'",
};

QString NameOf(const SceneFieldInfo& info) {
  return QString::fromUtf8(info.Name.data(), static_cast<qsizetype>(info.Name.size()));
}

QString Quoted(const QString& text) { return QString::fromStdString(QuoteVisibly(text.toStdString())); }

void AddOptions(QCommandLineParser& parser) {
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  for (const SceneFieldInfo& info : kSceneFields) {
    if (info.TakesValue) parser.addOption(QCommandLineOption(NameOf(info), QString(), "valor"));
    else parser.addOption(QCommandLineOption(NameOf(info)));
  }
  parser.addOption(QCommandLineOption(QStringList{"h", "help"}));
  parser.addOption(QCommandLineOption("version"));
}

// What Qt's parser refused, in the program's own words.
QString ParserError(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.first();
    return "opció desconeguda: " + QString(name.size() == 1 ? "-" : "--") + name;
  }
  if (!arguments.isEmpty()) {
    for (const SceneFieldInfo& info : kSceneFields) {
      const QString option = "--" + NameOf(info);
      if (info.TakesValue && arguments.last() == option) return option + ": falta el valor";
    }
  }
  for (const QString& argument : arguments) {
    if (argument == "--") break;
    for (const SceneFieldInfo& info : kSceneFields) {
      const QString option = "--" + NameOf(info);
      if (!info.TakesValue && argument.startsWith(option + "=")) return option + ": aquesta opció no porta cap valor";
    }
  }
  return parser.errorText();
}

}  // namespace

std::optional<WindowInfo> InfoRequested(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    if (argument == "--") break;
    if (argument == "-h" || argument == "--help") return WindowInfo::Help;
    if (argument == "--version") return WindowInfo::Version;
  }
  return std::nullopt;
}

WindowCommandLine ParseWindowCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  AddOptions(parser);
  if (!parser.parse(QStringList{kCommand} + arguments)) return CommandLineError{ParserError(parser, arguments)};
  if (parser.isSet("help")) return WindowInfo::Help;
  if (parser.isSet("version")) return WindowInfo::Version;
  const QStringList positional = parser.positionalArguments();
  if (positional.size() > 1) return CommandLineError{"sobra l'argument " + Quoted(positional.at(1))};

  // The text first, then the options over it: a field set twice keeps the
  // later value, and the bounds are checked on the whole.
  WindowStart start;
  SceneFields fields;
  const auto refuse = [&](const QString& where, const SceneTextError& error) {
    start.Problem = where + QString::fromStdString(MessageOf(error)) + "; s'obre l'escena inicial";
    return start;
  };
  if (!positional.isEmpty()) {
    if (const auto error = ReadSceneText(positional.first().toStdString(), fields)) {
      return refuse("escena " + Quoted(positional.first()) + ": ", *error);
    }
  }
  for (const SceneFieldInfo& info : kSceneFields) {
    const QString name = NameOf(info);
    if (!parser.isSet(name)) continue;
    // Each value of an option given twice, as the fields' own rules take it.
    const QStringList values = info.TakesValue ? parser.values(name) : QStringList{QString()};
    for (const QString& given : values) {
      const std::string value = given.toStdString();
      const auto error = fields.Set(info.Field, info.TakesValue ? std::optional<std::string_view>(value) : std::nullopt);
      if (error) return refuse("--", *error);
    }
  }
  const SceneTextResult scene = fields.Finish();
  if (const auto* error = std::get_if<SceneTextError>(&scene)) {
    // The last field moved may be an option or the text's.
    const bool option = parser.isSet(QString::fromStdString(error->Field));
    return refuse(option ? "--" : "escena " + Quoted(positional.value(0)) + ": ", *error);
  }
  start.Scene = std::get<SceneSetup>(scene);
  return start;
}

QString WindowHelpText() {
  QString text;
  text += QString("Ús: %1 [OPCIONS] [ESCENA]\n").arg(kCommand);
  text += "Mostra una lent prima sobre l'eix òptic, un objecte, els focus, els raigs\n"
          "principals i la imatge; tot es pot arrossegar amb el ratolí. Primer surt el\n"
          "diàleg \"Parlant de...\" i, en tancar-lo, l'escena.\n\n"
          "ESCENA és un text d'escena, com ara 'objecte-x=250&trama', o un enllaç de la\n"
          "pàgina web que en porti un (vevuvi.html#objecte-x=250&trama). Els camps que\n"
          "no hi són prenen el valor inicial. Les posicions són píxels de la finestra.\n\n";
  text += "Opcions de l'escena (les mateixes que les de vevuvi-figura, i els mateixos\n"
          "noms que els camps del text d'escena):\n";
  const auto add = [&](QString left, const QString& description) {
    text += ("  " + left).leftJustified(24) + description + "\n";
  };
  for (const SceneFieldInfo& info : kSceneFields) {
    add("--" + NameOf(info) + (info.TakesValue ? " " + ToQString(info.ValueName) : QString()),
        QString::fromStdString(FieldHelp(info.Field)));
  }
  add("-h, --help", "mostra aquesta ajuda");
  add("--version", "mostra la versió");
  text += "\nTambé --opcio=valor. Si es donen un text d'escena i opcions soltes, manen\n"
          "les opcions. Una escena que no es pot llegir es diu en una línia, que nomena\n"
          "el camp, i el programa s'obre amb l'escena inicial; una opció desconeguda o un\n"
          "argument de més aturen el programa amb l'estat 2.\n\n"
          "Amb l'escena seleccionada, Ctrl+C copia al porta-retalls la imatge de l'escena\n"
          "(PNG, a la resolució de la pantalla) i el text de l'escena, per enganxar-los en\n"
          "un full de treball i en un enllaç.\n\n";
  text += "Exemples:\n";
  for (const char* example : kExamples) text += QString("  ") + example + "\n";
  return text;
}

QString InfoText(WindowInfo info) { return info == WindowInfo::Help ? WindowHelpText() : WindowVersionText(); }

QString WindowVersionText() {
  return QString("%1 %2\nÒptica geomètrica a classe: lents primes, raigs i imatges.\n").arg(kCommand, VEVUVI_VERSION);
}

std::variant<SceneSetup, int> StartFromCommandLine(const QStringList& arguments, FILE* out, FILE* errors) {
  const WindowCommandLine parsed = ParseWindowCommandLine(arguments);
  if (const auto* info = std::get_if<WindowInfo>(&parsed)) {
    std::fputs(InfoText(*info).toLocal8Bit().constData(), out);
    return 0;
  }
  if (const auto* error = std::get_if<CommandLineError>(&parsed)) {
    std::fprintf(errors, "%s: %s (vegeu %s --help)\n", kCommand, error->Message.toLocal8Bit().constData(), kCommand);
    return 2;
  }
  const auto& start = std::get<WindowStart>(parsed);
  if (start.Problem) std::fprintf(errors, "%s: %s\n", kCommand, start.Problem->toLocal8Bit().constData());
  return start.Scene;
}

}  // namespace vevuvi
