#include "app/command_line.h"

#include "scene/catalan_text.h"

namespace vevuvi {

namespace {

const char* const kExamples[] = {
    "vevuvi --objecte-x 250 --trama",
    "vevuvi 'lent=divergent&focal=80&alcada=-40'",
    "vevuvi 'https://escola.cat/vevuvi.html#objecte-x=250&trama'",
};

std::string InfoText(InfoRequest info) { return info == InfoRequest::Help ? WindowHelpText() : WindowVersionText(); }

// The scene to open from arguments the syntax allowed.
std::variant<WindowStart, CommandLineError> StartFrom(const GivenArguments& given) {
  if (given.Positional.size() > 1) return CommandLineError{"sobra l'argument " + QuoteVisibly(given.Positional[1])};
  WindowStart start;
  start.ForQt = given.ForQt;
  std::optional<std::string_view> text;
  if (!given.Positional.empty()) text = given.Positional.front();
  const auto scene = ReadScene(given, text, "escena " + QuoteVisibly(text.value_or("")));
  if (const auto* problem = std::get_if<std::string>(&scene)) {
    start.Problem = *problem + "; s'obre l'escena inicial";
  } else {
    start.Scene = std::get<SceneSetup>(scene);
  }
  return start;
}

}  // namespace

CommandLineSyntax WindowSyntax(const QtChoices& qt) {
  CommandLineSyntax syntax;
  syntax.Command = kWindowCommand;
  syntax.Qt = qt;
  syntax.HelpHint = true;
  return syntax;
}

WindowCommandLine ParseWindowCommandLine(std::span<const std::string> arguments, const QtChoices& qt) {
  ParsedArguments parsed = ParseArguments(WindowSyntax(qt), arguments);
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) return *info;
  if (const auto* refused = std::get_if<CommandLineError>(&parsed)) return *refused;
  auto start = StartFrom(std::get<GivenArguments>(parsed));
  if (const auto* refused = std::get_if<CommandLineError>(&start)) return *refused;
  return std::get<WindowStart>(std::move(start));
}

std::string WindowHelpText() {
  std::string text;
  text += std::string("Ús: ") + kWindowCommand + " [OPCIONS] [ESCENA]\n";
  text += "Mostra una lent prima sobre l'eix òptic, un objecte, els focus, els raigs\n"
          "principals i la imatge; tot es pot arrossegar amb el ratolí. Primer surt el\n"
          "diàleg «Parlant de...» i, en tancar-lo, l'escena.\n\n"
          "ESCENA és un text d'escena, com ara 'objecte-x=250&trama', o un enllaç de la\n"
          "pàgina web que en porti un (vevuvi.html#objecte-x=250&trama). Els camps que\n"
          "no hi són prenen el valor inicial. Les posicions són píxels de la finestra.\n\n";
  text += "Opcions de l'escena (les mateixes que les de vevuvi-figura, i els mateixos\n"
          "noms que els camps del text d'escena):\n";
  text += OptionTable(WindowSyntax({}));
  text += "\nOpcions de Qt (les altres de Qt no s'admeten):\n";
  text += QtOptionTable();
  text += "\nTambé --opcio=valor. Si es donen un text d'escena i opcions soltes, manen\n"
          "les opcions. D'una escena que no es pot llegir se n'avisa en una línia, que\n"
          "nomena el camp, i el programa s'obre amb l'escena inicial; una opció\n"
          "desconeguda o un argument de més aturen el programa amb l'estat 2, i si no hi\n"
          "ha cap pantalla on obrir la finestra, s'atura amb l'estat 1.\n\n"
          "Amb el teclat a l'escena, Ctrl+C copia al porta-retalls la imatge de l'escena\n"
          "(PNG, a la resolució de la pantalla) i el text de l'escena, per enganxar-los en\n"
          "un full de treball i en un enllaç.\n\n";
  text += "Exemples:\n";
  for (const char* example : kExamples) text += std::string("  ") + example + "\n";
  return text;
}

std::string WindowVersionText() {
  return VersionText(kWindowCommand, "Òptica geomètrica a classe: lents primes, raigs i imatges.");
}

std::variant<WindowStart, int> StartFromCommandLine(std::span<const std::string> arguments, const QtChoices& qt,
                                                    std::FILE* out, std::FILE* errors) {
  const CommandLineSyntax syntax = WindowSyntax(qt);
  auto given = StartCommandLine(syntax, arguments, InfoText, out, errors);
  if (const int* status = std::get_if<int>(&given)) return *status;
  auto start = StartFrom(std::get<GivenArguments>(given));
  if (const auto* refused = std::get_if<CommandLineError>(&start)) {
    std::fputs(RefusalLine(syntax, refused->Message).c_str(), errors);
    return 2;
  }
  return std::get<WindowStart>(std::move(start));
}

}  // namespace vevuvi
