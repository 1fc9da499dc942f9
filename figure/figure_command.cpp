#include "figure/figure_command.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "figure/figure_drawing.h"
#include "scene/catalan_text.h"
#include "scene/scene_text.h"

namespace vevuvi {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Number(double value) { return QString::fromStdString(CatalanNumber(value)); }

QString QuotedBytes(std::string_view text) { return QString::fromStdString(QuoteVisibly(text)); }

// One example per worked example of the help text.
const char* const kExamples[] = {
    "vevuvi-figura --llegenda exemple1.png",
    "vevuvi-figura --objecte-x 250 --llegenda exemple2.svg",
    "vevuvi-figura --lent divergent --llegenda exemple3.pdf",
    "vevuvi-figura --objecte-x 150 --mida 700x316 --llegenda exemple4.png",
};

// A worksheet: the exercise and its solution, the same scene, whose image
// falls inside the start-up figure.
const char* const kWorksheet[] = {
    "vevuvi-figura --objecte-x 120 --trama --sense-imatge exercici.png",
    "vevuvi-figura --objecte-x 120 --trama --llegenda solucio.png",
};

FigureError Error(const QString& subject, const QString& what) { return FigureError{subject + ": " + what}; }

std::optional<FigureFormat> FormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "png") return FigureFormat::Png;
  if (suffix == "svg") return FigureFormat::Svg;
  if (suffix == "pdf") return FigureFormat::Pdf;
  return std::nullopt;
}

std::variant<QSize, FigureError> ParseSize(const std::string& text) {
  static const QRegularExpression pattern("^([0-9]{1,6})[xX]([0-9]{1,6})$");
  const auto match = pattern.match(FromUtf8(text).trimmed());
  const QSize example = FigureRequest{}.Size;
  if (!match.hasMatch()) {
    return Error("--mida", QuotedBytes(text) + QString(" no és una mida AMPLExALT, com ara %1x%2")
                                                  .arg(example.width())
                                                  .arg(example.height()));
  }
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  if (width < 1 || height < 1) return Error("--mida", "l'amplada i l'alçada han de ser d'1 píxel o més");
  if (width > kMaxSide || height > kMaxSide) {
    return Error("--mida", QString("cap costat no pot passar de %1 píxels").arg(kMaxSide));
  }
  return QSize(width, height);
}

std::variant<int, FigureError> ParseScale(const std::string& text) {
  static const QRegularExpression digits("^[0-9]{1,3}$");
  const QString trimmed = FromUtf8(text).trimmed();
  const int scale = digits.match(trimmed).hasMatch() ? trimmed.toInt() : 0;
  if (scale < 1 || scale > kMaxScale) {
    return Error("--escala", QuotedBytes(text) + QString(" no és un nombre enter de l'1 al %1").arg(kMaxScale));
  }
  return scale;
}

// Which option put `field` where it is: the option itself, the scene text,
// or, for a start-up value, the size that leaves it outside.
QString Blamed(const GivenArguments& given, SceneField field) {
  const std::string_view name = InfoOf(field).Name;
  if (given.Has(name)) return "--" + FromUtf8(name);
  if (given.Has("escena")) return "--escena";
  return "--mida";
}

// A lens or an axis outside the area leaves a figure without its reference:
// a typing slip, which is refused like any other geometry that cannot be.
std::optional<FigureError> CheckInsideFigure(const GivenArguments& given, const FigureRequest& request) {
  const double width = request.Size.width();
  const double height = request.Size.height();
  if (!(request.Scene.LensX >= 0 && request.Scene.LensX < width)) {
    return Error(Blamed(given, SceneField::LensX),
                 QString("la lent (x = %1) queda fora de la figura, que va de x = 0 a x = %2")
                     .arg(Number(request.Scene.LensX), Number(width)));
  }
  if (!(request.Scene.AxisY >= 0 && request.Scene.AxisY < height)) {
    return Error(Blamed(given, SceneField::AxisY),
                 QString("l'eix (y = %1) queda fora de la figura, que va de y = 0 a y = %2")
                     .arg(Number(request.Scene.AxisY), Number(height)));
  }
  return std::nullopt;
}

// The picture of `device` pixels is too big for one command line; blamed
// on the scale where one makes it bigger.
std::optional<FigureError> CheckDeviceSize(const FigureRequest& request, QSize device) {
  if (device.width() <= kMaxSide && device.height() <= kMaxSide &&
      static_cast<double>(device.width()) * device.height() <= kMaxDevicePixels) {
    return std::nullopt;
  }
  return Error(request.Scale > 1 ? "--escala" : "--mida",
               QString("la figura faria %1x%2 píxels; el màxim és %3 megapíxels i %4 per costat")
                   .arg(device.width())
                   .arg(device.height())
                   .arg(kMaxDevicePixels / 1e6)
                   .arg(kMaxSide));
}

}  // namespace

std::string FigureInfoText(InfoRequest info) {
  return info == InfoRequest::Help ? FigureHelpText() : FigureVersionText();
}

QString Quoted(const QString& text) { return QString::fromStdString(QuoteVisibly(text.toStdString())); }

CommandLineSyntax FigureSyntax() {
  const FigureRequest figure;
  CommandLineSyntax syntax;
  syntax.Command = kFigureCommand;
  syntax.Options = {
      {"escena", "TEXT", "una escena sencera en un text o un enllaç (vegeu més avall)"},
      {"mida", "AMPLExALT",
       QString("mida de la zona dibuixada, en píxels (%1x%2)").arg(figure.Size.width()).arg(figure.Size.height()).toStdString()},
      {"escala", "N",
       QString("píxels d'imatge per píxel en PNG, un nombre enter de l'1 al %1 (%2)")
           .arg(kMaxScale)
           .arg(figure.Scale)
           .toStdString()},
      {"sense-imatge", {}, "amaga la imatge i els raigs: l'alumne els construeix"},
      {"llegenda", {}, "afegeix una llegenda amb u, v, f i l'augment lateral A"},
      {"sobreescriu", {}, "substitueix el fitxer de sortida si ja existeix"},
  };
  return syntax;
}

std::variant<FigureRequest, FigureError> FigureFrom(const GivenArguments& given) {
  FigureRequest request;
  const auto text = given.Value("escena");
  const auto scene = ReadScene(given, text ? std::optional<std::string_view>(*text) : std::nullopt, "--escena");
  if (const auto* refused = std::get_if<std::string>(&scene)) return FigureError{QString::fromStdString(*refused)};
  SetGeometry(request.Scene, std::get<SceneSetup>(scene).Geometry);
  request.SceneSwitches = std::get<SceneSetup>(scene).SceneSwitches;
  request.ShowImage = !given.Has("sense-imatge");
  if (!request.ShowImage) request.SceneSwitches.ShowRays = false;
  request.Legend = given.Has("llegenda");
  request.Overwrite = given.Has("sobreescriu");

  if (const auto size = given.Value("mida")) {
    const auto parsed = ParseSize(*size);
    if (const auto* refused = std::get_if<FigureError>(&parsed)) return *refused;
    request.Size = std::get<QSize>(parsed);
  }
  if (const auto outside = CheckInsideFigure(given, request)) return *outside;

  if (given.Positional.empty()) return FigureError{"falta el fitxer de sortida (SORTIDA.png, .svg o .pdf)"};
  if (given.Positional.size() > 1) return Error("SORTIDA", "sobra l'argument " + QuotedBytes(given.Positional[1]));
  const std::string& output = given.Positional.front();
  request.Output = QFile::decodeName(QByteArray::fromStdString(output));
  const auto format = FormatOf(request.Output);
  if (!format) return Error("SORTIDA", QuotedBytes(output) + " no acaba en .png, .svg ni .pdf");
  request.Format = *format;

  // The same options make all three formats: the scale is checked for
  // each, and changes the pixels of a PNG only.
  if (const auto scale = given.Value("escala")) {
    const auto parsed = ParseScale(*scale);
    if (const auto* refused = std::get_if<FigureError>(&parsed)) return *refused;
    if (request.Format == FigureFormat::Png) request.Scale = std::get<int>(parsed);
  }
  // The scene's area alone; the caption is added once fonts can measure it.
  const QSize area(request.Size.width() * request.Scale, request.Size.height() * request.Scale);
  if (const auto tooBig = CheckDeviceSize(request, area)) return *tooBig;
  return request;
}

std::optional<FigureError> CheckFigureArea(const FigureRequest& request) {
  return CheckDeviceSize(request, FigureDeviceSize(request));
}

ParsedCommandLine ParseFigureCommandLine(std::span<const std::string> arguments) {
  ParsedArguments parsed = ParseArguments(FigureSyntax(), arguments);
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) return *info;
  if (const auto* refused = std::get_if<CommandLineError>(&parsed)) {
    return FigureError{QString::fromStdString(refused->Message)};
  }
  auto figure = FigureFrom(std::get<GivenArguments>(parsed));
  if (const auto* refused = std::get_if<FigureError>(&figure)) return *refused;
  const auto& request = std::get<FigureRequest>(figure);
  if (const auto tooBig = CheckFigureArea(request)) return *tooBig;
  return request;
}

std::string FigureHelpText() {
  std::string text;
  text += std::string("Ús: ") + kFigureCommand + " [OPCIONS] SORTIDA\n";
  text += "Dibuixa l'escena de la lent prima en un fitxer, igual que la finestra del\n"
          "programa. El tipus de fitxer el diu l'extensió de SORTIDA: .png (imatge),\n"
          ".svg o .pdf (vectorials). Les posicions són píxels de la finestra; sense\n"
          "opcions, l'escena inicial del programa.\n\n";
  text += "Opcions:\n";
  text += OptionTable(FigureSyntax());
  text += "\nTambé --opcio=valor. Un fitxer que ja existeix només es substitueix amb\n"
          "--sobreescriu. Si hi ha un error, el programa ho diu en una línia, surt\n"
          "amb l'estat 2 i no deixa cap fitxer. La lent i l'eix han de quedar dins\n"
          "de la figura. --escala no canvia les figures SVG i PDF: són vectorials i\n"
          "s'imprimeixen a la mateixa mida que la PNG a qualsevol escala.\n\n";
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
          "l'alumne la construeixi, i la solució:\n";
  for (const char* example : kWorksheet) text += std::string("  ") + example + "\n";
  text += "\nExemples (els exemples resolts de l'ajuda, apartat 7):\n";
  for (const char* example : kExamples) text += std::string("  ") + example + "\n";
  return text;
}

std::string FigureVersionText() { return VersionText(kFigureCommand, "Figures de l'escena de vevuvi en PNG, SVG i PDF."); }

}  // namespace vevuvi
