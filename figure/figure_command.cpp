#include "figure/figure_command.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "figure/figure_drawing.h"
#include "figure/figure_file.h"
#include "figure/platform_file.h"
#include "scene/catalan_text.h"
#include "scene/scene_text.h"

#ifndef VEVUVI_VERSION
#define VEVUVI_VERSION "0.0.0"
#endif

namespace vevuvi {

namespace {

constexpr const char* kCommand = "vevuvi-figura";

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString number(double value) { return QString::fromStdString(CatalanNumber(value)); }

// One option of the command line. The scene's options are the scene text's
// fields; their defaults are the start-up scene's.
struct Option {
  QString name;
  QString valueName;  // empty for a switch
  QString description;
};

const std::vector<Option>& options() {
  static const std::vector<Option> table = [] {
    const FigureRequest figure;
    const auto scene = [](SceneField f) {
      const SceneFieldInfo& info = InfoOf(f);
      return Option{fromUtf8(info.Name), fromUtf8(info.ValueName), QString::fromStdString(FieldHelp(f))};
    };
    return std::vector<Option>{
        scene(SceneField::Lens),
        scene(SceneField::FocalLength),
        scene(SceneField::LensX),
        scene(SceneField::ObjectX),
        scene(SceneField::ObjectHeight),
        scene(SceneField::AxisY),
        {"escena", "TEXT", "una escena sencera en un text o un enllaç (vegeu més avall)"},
        {"mida", "AMPLExALT",
         QString("mida de la zona dibuixada, en píxels (%1x%2)").arg(figure.size.width()).arg(figure.size.height())},
        {"escala", "N",
         QString("només PNG: píxels d'imatge per píxel, un enter de l'1 al %1 (%2)").arg(kMaxScale).arg(figure.scale)},
        scene(SceneField::Grid),
        scene(SceneField::NoRays),
        scene(SceneField::Measures),
        scene(SceneField::Cartesian),
        {"sense-imatge", {}, "amaga la imatge i els raigs: l'alumne els construeix"},
        {"llegenda", {}, "afegeix una llegenda amb u, v, f i l'augment A"},
        {"sobreescriu", {}, "substitueix el fitxer de sortida si ja existeix"},
        {"help", {}, "mostra aquesta ajuda"},
        {"version", {}, "mostra la versió"},
    };
  }();
  return table;
}

// One example per worked example of the help text.
const char* const kExamples[] = {
    "vevuvi-figura --llegenda exemple1.png",
    "vevuvi-figura --objecte-x 250 --llegenda exemple2.svg",
    "vevuvi-figura --lent divergent --llegenda exemple3.pdf",
    "vevuvi-figura --objecte-x 150 --mida 700x316 --llegenda exemple4.png",
};

FigureError error(const QString& subject, const QString& what) { return FigureError{subject + ": " + what}; }

QString optionName(const QString& name) { return "--" + name; }

// What Qt's parser refused, said in the command's own words.
FigureError parserError(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.first();
    const QString option = QString(name.size() == 1 ? "-" : "--") + name;
    return FigureError{"opció desconeguda: " + QString::fromStdString(ShowVisibly(option.toStdString()))};
  }
  for (const QString& argument : arguments) {
    if (argument == "--") break;
    for (const Option& option : options()) {
      if (option.valueName.isEmpty() && argument.startsWith(optionName(option.name) + "=")) {
        return error(optionName(option.name), "aquesta opció no porta cap valor");
      }
    }
  }
  if (!arguments.isEmpty()) {
    for (const Option& option : options()) {
      if (!option.valueName.isEmpty() && arguments.last() == optionName(option.name)) {
        return error(arguments.last(), "falta el valor");
      }
    }
  }
  return FigureError{parser.errorText()};
}

std::optional<FigureFormat> formatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "png") return FigureFormat::Png;
  if (suffix == "svg") return FigureFormat::Svg;
  if (suffix == "pdf") return FigureFormat::Pdf;
  return std::nullopt;
}

std::variant<QSize, FigureError> parseSize(const QString& text) {
  static const QRegularExpression pattern("^([0-9]{1,6})[xX]([0-9]{1,6})$");
  const auto match = pattern.match(text.trimmed());
  const QSize example = FigureRequest{}.size;
  if (!match.hasMatch()) {
    return error("--mida", quoted(text) + QString(" no és una mida AMPLExALT, com ara %1x%2")
                                              .arg(example.width())
                                              .arg(example.height()));
  }
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  if (width < 1 || height < 1) return error("--mida", "l'amplada i l'alçada han de ser d'1 píxel o més");
  if (width > kMaxSide || height > kMaxSide) {
    return error("--mida", QString("cap costat no pot passar de %1 píxels").arg(kMaxSide));
  }
  return QSize(width, height);
}

std::variant<int, FigureError> parseScale(const QString& text) {
  static const QRegularExpression digits("^[0-9]{1,3}$");
  const QString trimmed = text.trimmed();
  const int scale = digits.match(trimmed).hasMatch() ? trimmed.toInt() : 0;
  if (scale < 1 || scale > kMaxScale) {
    return error("--escala", quoted(text) + QString(" no és un nombre enter de l'1 al %1").arg(kMaxScale));
  }
  return scale;
}

// The scene from --escena and the scene's own options, which win over it.
// A refusal names the option it is about, or the field of the scene text.
std::variant<SceneSetup, FigureError> parseScene(const QCommandLineParser& parser) {
  SceneFields fields;
  if (parser.isSet("escena")) {
    if (const auto refused = ReadSceneText(parser.value("escena").toStdString(), fields)) {
      return error("--escena", QString::fromStdString(MessageOf(*refused)));
    }
  }
  for (const SceneFieldInfo& info : kSceneFields) {
    const QString name = fromUtf8(info.Name);
    if (!parser.isSet(name)) continue;
    const std::string value = parser.value(name).toStdString();
    const auto refused = fields.Set(info.Field, info.TakesValue ? std::optional<std::string_view>(value) : std::nullopt);
    if (refused) return FigureError{QString::fromStdString("--" + MessageOf(*refused))};
  }
  const SceneTextResult scene = fields.Finish();
  if (const auto* refused = std::get_if<SceneTextError>(&scene)) {
    const QString message = QString::fromStdString(MessageOf(*refused));
    return FigureError{parser.isSet(QString::fromStdString(refused->Field)) ? "--" + message
                                                                            : "--escena: " + message};
  }
  return std::get<SceneSetup>(scene);
}

// Which option put `field` where it is: the option itself, the scene text,
// or, for a start-up value, the size that leaves it outside.
QString blamed(const QCommandLineParser& parser, SceneField field) {
  const QString name = fromUtf8(InfoOf(field).Name);
  if (parser.isSet(name)) return optionName(name);
  if (parser.isSet("escena")) return "--escena";
  return "--mida";
}

// A lens or an axis outside the area leaves a figure without its reference:
// a typing slip, which is refused like any other geometry that cannot be.
std::optional<FigureError> checkInsideFigure(const QCommandLineParser& parser, const FigureRequest& request) {
  const double width = request.size.width();
  const double height = request.size.height();
  if (!(request.scene.LensX >= 0 && request.scene.LensX < width)) {
    return error(blamed(parser, SceneField::LensX),
                 QString("la lent (x = %1) queda fora de la figura, que va de x = 0 a x = %2")
                     .arg(number(request.scene.LensX), number(width)));
  }
  if (!(request.scene.AxisY >= 0 && request.scene.AxisY < height)) {
    return error(blamed(parser, SceneField::AxisY),
                 QString("l'eix (y = %1) queda fora de la figura, que va de y = 0 a y = %2")
                     .arg(number(request.scene.AxisY), number(height)));
  }
  return std::nullopt;
}

}  // namespace

QString quoted(const QString& text) { return QString::fromStdString(QuoteVisibly(text.toStdString())); }

ParsedCommandLine parseFigureCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  for (const Option& option : options()) {
    QStringList names{option.name};
    if (option.name == "help") names.prepend("h");
    parser.addOption(QCommandLineOption(names, option.description, option.valueName));
  }
  // The parser expects the program's name first.
  if (!parser.parse(QStringList{kCommand} + arguments)) return parserError(parser, arguments);
  if (parser.isSet("help")) return InfoRequest::Help;
  if (parser.isSet("version")) return InfoRequest::Version;

  FigureRequest request;
  const auto scene = parseScene(parser);
  if (const auto* refused = std::get_if<FigureError>(&scene)) return *refused;
  SetGeometry(request.scene, std::get<SceneSetup>(scene).Geometry);
  request.switches = std::get<SceneSetup>(scene).SceneSwitches;
  request.showImage = !parser.isSet("sense-imatge");
  if (!request.showImage) request.switches.ShowRays = false;
  request.legend = parser.isSet("llegenda");
  request.overwrite = parser.isSet("sobreescriu");

  if (parser.isSet("mida")) {
    const auto size = parseSize(parser.value("mida"));
    if (const auto* refused = std::get_if<FigureError>(&size)) return *refused;
    request.size = std::get<QSize>(size);
  }
  if (const auto outside = checkInsideFigure(parser, request)) return *outside;

  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) return FigureError{"falta el fitxer de sortida (SORTIDA.png, .svg o .pdf)"};
  if (positional.size() > 1) return error("SORTIDA", "sobra l'argument " + quoted(positional.at(1)));
  request.output = positional.first();
  const auto format = formatOf(request.output);
  if (!format) return error("SORTIDA", quoted(request.output) + " no acaba en .png, .svg ni .pdf");
  request.format = *format;

  if (parser.isSet("escala")) {
    if (request.format != FigureFormat::Png) {
      return error("--escala", "només s'aplica a les figures PNG; les SVG i PDF són vectorials");
    }
    const auto scale = parseScale(parser.value("escala"));
    if (const auto* refused = std::get_if<FigureError>(&scale)) return *refused;
    request.scale = std::get<int>(scale);
  }
  // The whole picture, caption included.
  const QSize device = figureDeviceSize(request);
  if (device.width() > kMaxSide || device.height() > kMaxSide ||
      static_cast<double>(device.width()) * device.height() > kMaxDevicePixels) {
    return error(parser.isSet("escala") ? "--escala" : "--mida",
                 QString("la figura faria %1x%2 píxels; el màxim és %3 megapíxels i %4 per costat")
                     .arg(device.width())
                     .arg(device.height())
                     .arg(kMaxDevicePixels / 1e6)
                     .arg(kMaxSide));
  }
  return request;
}

QString figureHelpText() {
  QString text;
  text += QString("Ús: %1 [OPCIONS] SORTIDA\n").arg(kCommand);
  text += "Dibuixa l'escena de la lent prima en un fitxer, igual que la finestra del\n"
          "programa. El tipus de fitxer el diu l'extensió de SORTIDA: .png (imatge),\n"
          ".svg o .pdf (vectorials). Les posicions són píxels de la finestra; sense\n"
          "opcions, l'escena inicial del programa.\n\n";
  text += "Opcions:\n";
  for (const Option& option : options()) {
    QString left = "  --" + option.name;
    if (!option.valueName.isEmpty()) left += " " + option.valueName;
    if (option.name == "help") left = "  -h, --help";
    text += left.leftJustified(24) + option.description + "\n";
  }
  text += "\nTambé --opcio=valor. Un fitxer que ja existeix només es substitueix amb\n"
          "--sobreescriu. Si hi ha un error, el programa ho diu en una línia, surt\n"
          "amb l'estat 2 i no deixa cap fitxer. La lent i l'eix han de quedar dins\n"
          "de la figura.\n\n";
  text += "--escena pren una escena sencera, amb els noms de les opcions sense els\n"
          "guions, com ara \"lent=divergent&objecte-x=120&trama\", o l'enllaç de la\n"
          "pàgina que la porta després de #. El que no hi surt és com a l'escena\n"
          "inicial. Les altres opcions de l'escena hi manen: amb --escena\n"
          "\"objecte-x=120\" --objecte-x 150, l'objecte és a x = 150.\n\n";
  text += "--mesures marca F, F′, 2F i 2F′ a l'eix i escriu sota la figura la mateixa\n"
          "línia de mesures que la finestra mostra amb Opcions > Mesures. Amb\n"
          "--cartesia, la línia va en el conveni cartesià (s, s′, f′, β, y′) en lloc\n"
          "del de l'ajuda (u, v, f, A), i la llegenda (--llegenda), que dona u, v, f\n"
          "i A, hi acaba.\n\n";
  text += "Per a una fitxa d'exercicis, la mateixa figura sense la imatge, perquè\n"
          "l'alumne la construeixi, i la solució:\n"
          "  vevuvi-figura --objecte-x 150 --trama --sense-imatge exercici.png\n"
          "  vevuvi-figura --objecte-x 150 --trama --llegenda solucio.png\n\n";
  text += "Exemples (els exemples resolts de l'ajuda, apartat 7):\n";
  for (const char* example : kExamples) text += QString("  ") + example + "\n";
  return text;
}

QString figureVersionText() {
  return QString("%1 %2\nFigures de l'escena de vevuvi en PNG, SVG i PDF.\n").arg(kCommand, VEVUVI_VERSION);
}

int runFigureCommand(const QStringList& arguments, FILE* out, FILE* errors) {
  const ParsedCommandLine parsed = parseFigureCommandLine(arguments);
  std::optional<FigureError> failure;
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
    const QString text = *info == InfoRequest::Help ? figureHelpText() : figureVersionText();
    errno = 0;
    const bool written = std::fputs(text.toLocal8Bit().constData(), out) >= 0 && std::fflush(out) == 0;
    if (written) return 0;
    failure = FigureError{QString("no s'ha pogut escriure %1 a la sortida estàndard: %2")
                              .arg(*info == InfoRequest::Help ? "l'ajuda" : "la versió", describeSystemError(errno))};
  } else if (const auto* refused = std::get_if<FigureError>(&parsed)) {
    failure = *refused;
  } else {
    failure = writeFigure(std::get<FigureRequest>(parsed));
  }
  if (!failure) return 0;
  std::fprintf(errors, "%s: %s\n", kCommand, failure->message.toLocal8Bit().constData());
  return 2;
}

}  // namespace vevuvi
