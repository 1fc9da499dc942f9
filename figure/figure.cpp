#include "figure/figure.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/qt_surface.h"
#include "figure/legend.h"
#include "figure/vector_surface.h"
#include "render/colour.h"
#include "render/draw_scene.h"
#include "scene/scene_text.h"

#ifndef VEVUVI_VERSION
#define VEVUVI_VERSION "0.0.0"
#endif

namespace vevuvi {

namespace {

constexpr const char* kCommand = "vevuvi-figura";
constexpr double kScreenDpi = 96;          // a pixel of the window is 1/96 inch
constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr double kLegendPadding = 6;       // pixels around the caption's lines

// ---- the command line

struct ValueOption {
  const char* Name;
  const char* ValueName;
  const char* Description;
};

const ValueOption kValueOptions[] = {
    {"lent", "TIPUS", "convergent (per defecte) o divergent"},
    {"focal", "F", "distància focal, positiva (100)"},
    {"lent-x", "X", "x de la lent (300)"},
    {"objecte-x", "X", "x de l'objecte, a l'esquerra de la lent (100)"},
    {"alcada", "H", "alçada de l'objecte; negativa: objecte invertit (50)"},
    {"eix-y", "Y", "y de l'eix òptic (175)"},
    {"mida", "AMPLExALT", "mida de la zona dibuixada, en píxels (563x316)"},
    {"escala", "N", "només PNG: píxels d'imatge per píxel, fins a 16 (1)"},
};

const ValueOption kFlagOptions[] = {
    {"trama", nullptr, "mostra la quadrícula"},
    {"sense-raigs", nullptr, "amaga els raigs de llum"},
    {"llegenda", nullptr, "afegeix una llegenda amb u, v, f i l'augment A"},
    {"sobreescriu", nullptr, "substitueix el fitxer de sortida si ja existeix"},
    {"help", nullptr, "mostra aquesta ajuda"},
    {"version", nullptr, "mostra la versió"},
};

// One example per worked example of the help text.
const char* const kExamples[] = {
    "vevuvi-figura --llegenda exemple1.png",
    "vevuvi-figura --objecte-x 250 --llegenda exemple2.svg",
    "vevuvi-figura --lent divergent --llegenda exemple3.pdf",
    "vevuvi-figura --objecte-x 150 --mida 700x316 --llegenda exemple4.png",
};

FigureError Error(const QString& subject, const QString& what) {
  return FigureError{subject + ": " + what};
}

QString Quoted(const QString& text) { return QString::fromUtf8("«") + text + QString::fromUtf8("»"); }

// A finite number, with a decimal point or, as Catalan writes it, a comma.
std::variant<double, FigureError> ParseNumber(const QString& option, const QString& text) {
  QString normal = text.trimmed();
  normal.replace(',', '.');
  bool ok = false;
  const double value = QLocale::c().toDouble(normal, &ok);
  if (!ok || !std::isfinite(value)) {
    return Error("--" + option, Quoted(text) + " no és un nombre finit");
  }
  return value;
}

// What Qt's parser refused, said in the command's own words.
FigureError ParserError(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString& name = unknown.first();
    return FigureError{"opció desconeguda: " + QString(name.size() == 1 ? "-" : "--") + name};
  }
  for (const QString& argument : arguments) {
    if (argument == "--") break;
    for (const ValueOption& flag : kFlagOptions) {
      if (argument.startsWith(QString("--") + flag.Name + "=")) {
        return Error(QString("--") + flag.Name, "aquesta opció no porta cap valor");
      }
    }
  }
  if (!arguments.isEmpty()) {
    for (const ValueOption& option : kValueOptions) {
      if (arguments.last() == QString("--") + option.Name) {
        return Error(arguments.last(), "falta el valor");
      }
    }
  }
  return FigureError{parser.errorText()};
}

std::optional<FigureFormat> FormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == "png") return FigureFormat::Png;
  if (suffix == "svg") return FigureFormat::Svg;
  if (suffix == "pdf") return FigureFormat::Pdf;
  return std::nullopt;
}

std::variant<QSize, FigureError> ParseSize(const QString& text) {
  static const QRegularExpression pattern("^([0-9]{1,6})[xX]([0-9]{1,6})$");
  const auto match = pattern.match(text.trimmed());
  if (!match.hasMatch()) {
    return Error("--mida", Quoted(text) + " no és una mida AMPLExALT, com ara 563x316");
  }
  const int width = match.captured(1).toInt();
  const int height = match.captured(2).toInt();
  if (width < 1 || height < 1) return Error("--mida", "l'amplada i l'alçada han de ser d'1 píxel o més");
  if (width > kMaxSide || height > kMaxSide) {
    return Error("--mida", QString("cap costat no pot passar de %1 píxels").arg(kMaxSide));
  }
  return QSize(width, height);
}

// The picture's size in device pixels for a scene area of `size` at `scale`.
QSize DeviceSize(QSizeF size, double scale) {
  return QSize(static_cast<int>(std::ceil(size.width() * scale)),
               static_cast<int>(std::ceil(size.height() * scale)));
}

}  // namespace

ParsedCommandLine ParseFigureCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
  for (const ValueOption& option : kValueOptions) {
    parser.addOption(QCommandLineOption(option.Name, option.Description, option.ValueName));
  }
  for (const ValueOption& flag : kFlagOptions) {
    QStringList names{flag.Name};
    if (QString(flag.Name) == "help") names.prepend("h");
    parser.addOption(QCommandLineOption(names, flag.Description));
  }
  // The parser expects the program's name first.
  const QStringList all = QStringList{kCommand} + arguments;
  if (!parser.parse(all)) return ParserError(parser, arguments);
  if (parser.isSet("help")) return InfoRequest::Help;
  if (parser.isSet("version")) return InfoRequest::Version;

  FigureRequest request;

  // The scene's options are the scene text's fields, read and checked by
  // the same table.
  SceneFields fields;
  for (const SceneFieldInfo& info : kSceneFields) {
    const QString name = QString::fromUtf8(info.Name.data(), static_cast<qsizetype>(info.Name.size()));
    if (!parser.isSet(name)) continue;
    const std::string value = parser.value(name).toStdString();
    const auto refused = fields.Set(info.Field, info.TakesValue ? std::optional<std::string_view>(value) : std::nullopt);
    if (refused) return FigureError{QString::fromStdString("--" + MessageOf(*refused))};
  }
  const SceneTextResult scene = fields.Finish();
  if (const auto* refused = std::get_if<SceneTextError>(&scene)) {
    return FigureError{QString::fromStdString("--" + MessageOf(*refused))};
  }
  request.Scene = std::get<SceneSetup>(scene).Geometry;
  request.SceneSwitches = std::get<SceneSetup>(scene).SceneSwitches;
  request.Legend = parser.isSet("llegenda");
  request.Overwrite = parser.isSet("sobreescriu");

  if (parser.isSet("mida")) {
    const auto size = ParseSize(parser.value("mida"));
    if (const auto* error = std::get_if<FigureError>(&size)) return *error;
    request.Size = std::get<QSize>(size);
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) return FigureError{"falta el fitxer de sortida (SORTIDA.png, .svg o .pdf)"};
  if (positional.size() > 1) return Error("SORTIDA", "sobra l'argument " + Quoted(positional.at(1)));
  request.Output = positional.first();
  const auto format = FormatOf(request.Output);
  if (!format) {
    return Error("SORTIDA", Quoted(request.Output) + " no acaba en .png, .svg ni .pdf");
  }
  request.Format = *format;

  if (parser.isSet("escala")) {
    if (request.Format != FigureFormat::Png) {
      return Error("--escala", "només s'aplica a les figures PNG; les SVG i PDF són vectorials");
    }
    const auto scale = ParseNumber("escala", parser.value("escala"));
    if (const auto* error = std::get_if<FigureError>(&scale)) return *error;
    request.Scale = std::get<double>(scale);
    if (!(request.Scale > 0 && request.Scale <= kMaxScale)) {
      return Error("--escala", QString("ha de ser més gran que 0 i no més de %1").arg(kMaxScale));
    }
  }
  // The whole picture, caption included.
  const QSize device =
      DeviceSize(QSizeF(request.Size.width(), request.Size.height() + LegendHeight(request)), request.Scale);
  if (device.width() > kMaxSide || device.height() > kMaxSide ||
      static_cast<double>(device.width()) * device.height() > kMaxDevicePixels) {
    return Error(parser.isSet("escala") ? "--escala" : "--mida",
                 QString("la figura faria %1x%2 píxels; el màxim és %3 megapíxels i %4 per costat")
                     .arg(device.width())
                     .arg(device.height())
                     .arg(kMaxDevicePixels / 1e6)
                     .arg(kMaxSide));
  }
  return request;
}

QString FigureHelpText() {
  QString text;
  text += QString("Ús: %1 [OPCIONS] SORTIDA\n").arg(kCommand);
  text += "Dibuixa l'escena de la lent prima en un fitxer, igual que la finestra del\n"
          "programa. El tipus de fitxer el diu l'extensió de SORTIDA: .png (imatge),\n"
          ".svg o .pdf (vectorials). Les posicions són píxels de la finestra; sense\n"
          "opcions, l'escena inicial del programa.\n\n";
  text += "Opcions:\n";
  const auto add = [&](const ValueOption& option) {
    QString left = QString("  --") + option.Name;
    if (option.ValueName) left += QString(" ") + option.ValueName;
    if (QString(option.Name) == "help") left = "  -h, --help";
    text += left.leftJustified(24) + option.Description + "\n";
  };
  for (const ValueOption& option : kValueOptions) add(option);
  for (const ValueOption& flag : kFlagOptions) add(flag);
  text += "\nTambé --opcio=valor. Un fitxer que ja existeix només es substitueix amb\n"
          "--sobreescriu. Si hi ha un error, el programa ho diu en una línia, surt\n"
          "amb l'estat 2 i no deixa cap fitxer.\n\n";
  text += "Exemples (els exemples resolts de l'ajuda, apartat 7):\n";
  for (const char* example : kExamples) text += QString("  ") + example + "\n";
  return text;
}

QString FigureVersionText() {
  return QString("%1 %2\nFigures de l'escena de vevuvi en PNG, SVG i PDF.\n").arg(kCommand, VEVUVI_VERSION);
}

// ---- drawing

namespace {

// The caption, through the same surface as the scene above it: a grey rule
// along its top, then its lines in black.
void DrawLegend(DrawingSurface& surface, const std::vector<std::string>& lines) {
  surface.Clear();
  surface.SetColour(colours::Grey);
  surface.DrawLine(0, 0, surface.AreaSize().Width, 0);
  surface.SetColour(colours::Black);
  double y = kLegendPadding;
  for (const std::string& line : lines) {
    surface.DrawText(line, kLegendPadding, y);
    y += surface.TextExtent(line).Height;
  }
}

std::vector<std::string> Legend(const FigureRequest& request) {
  return LegendLines(request.Scene, request.SceneSwitches.Lens);
}

// Rows [top, top + height) of `image`, sharing its pixels.
QImage RowsOf(QImage& image, int top, int height) {
  return QImage(image.bits() + static_cast<qsizetype>(top) * image.bytesPerLine(), image.width(), height,
                image.bytesPerLine(), image.format());
}

}  // namespace

double LegendHeight(const FigureRequest& request) {
  if (!request.Legend) return 0;
  double height = 2 * kLegendPadding;
  for (const std::string& line : Legend(request)) height += WindowTextExtent(line).Height;
  return height;
}

QImage RenderRaster(const FigureRequest& request) {
  const QSize scene = DeviceSize(request.Size, request.Scale);
  const int legend = request.Legend ? DeviceSize(QSizeF(0, LegendHeight(request)), request.Scale).height() : 0;
  QImage image(scene.width(), scene.height() + legend, QImage::Format_RGB32);
  QtSurface surface;
  surface.SetSystemColours(Qt::white, Qt::black);
  {
    // The window draws on a view of its backing store; the figure on a view
    // of its own picture, with the same surface.
    QImage view = RowsOf(image, 0, scene.height());
    surface.Begin(view, request.Scale);
    DrawScene(surface, request.Scene, request.SceneSwitches);
    surface.End();
  }
  if (legend > 0) {
    QImage view = RowsOf(image, scene.height(), legend);
    surface.Begin(view, request.Scale);
    DrawLegend(surface, Legend(request));
    surface.End();
  }
  // Printed at the window's size, however many device pixels make it up.
  const int dotsPerMetre = static_cast<int>(std::lround(kScreenDpi * request.Scale * kInchesPerMetre));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  return image;
}

void PaintVector(QPainter& painter, const FigureRequest& request) {
  const QSizeF scene(request.Size);
  {
    VectorSurface surface(painter, QRectF(QPointF(0, 0), scene));
    DrawScene(surface, request.Scene, request.SceneSwitches);
  }
  if (request.Legend) {
    VectorSurface surface(painter, QRectF(0, scene.height(), scene.width(), LegendHeight(request)));
    DrawLegend(surface, Legend(request));
  }
}

// ---- writing

namespace {

QString Title(const FigureRequest& request) {
  return request.SceneSwitches.Lens == LensType::Convergent ? "vevuvi: lent convergent"
                                                            : "vevuvi: lent divergent";
}

bool WritePng(QIODevice& file, const FigureRequest& request, QString& error) {
  QImageWriter writer(&file, "png");
  if (writer.write(RenderRaster(request))) return true;
  error = writer.errorString();
  return false;
}

bool PaintVectorOn(QPaintDevice& device, const FigureRequest& request, QString& error) {
  QPainter painter;
  if (!painter.begin(&device)) {
    error = "no s'ha pogut començar el dibuix";
    return false;
  }
  PaintVector(painter, request);
  return painter.end();
}

bool WriteSvg(QIODevice& file, const FigureRequest& request, QString& error) {
  const QSizeF size(request.Size.width(), request.Size.height() + LegendHeight(request));
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  svg.setResolution(static_cast<int>(kScreenDpi));
  svg.setTitle(Title(request));
  svg.setDescription(QString::fromStdString(
      [&] {
        std::string text;
        for (const std::string& line : Legend(request)) text += (text.empty() ? "" : "; ") + line;
        return text;
      }()));
  return PaintVectorOn(svg, request, error);
}

bool WritePdf(QIODevice& file, const FigureRequest& request, QString& error) {
  const QSizeF size(request.Size.width(), request.Size.height() + LegendHeight(request));
  QPdfWriter pdf(&file);
  pdf.setCreator(kCommand);
  pdf.setTitle(Title(request));
  pdf.setResolution(static_cast<int>(kScreenDpi));
  // One page the size of the figure, at the window's 96 pixels an inch.
  pdf.setPageLayout(QPageLayout(
      QPageSize(size / kScreenDpi, QPageSize::Inch, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return PaintVectorOn(pdf, request, error);
}

// The permissions a newly created file gets: 0666 less the umask, as for
// any file a command creates (a temporary file is made private).
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Gives `from` the name `to` unless that name is taken, in one step, so that
// a file made meanwhile under the name is never replaced.
int RenameWithoutReplacing(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // File systems without it: a hard link fails just as well on a taken name.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

}  // namespace

std::optional<FigureError> WriteFigure(const FigureRequest& request) {
  const QString& target = request.Output;
  const QFileInfo info(target);
  if (info.isDir()) return Error("SORTIDA", Quoted(target) + " és una carpeta");
  if (!request.Overwrite && (info.exists() || info.isSymLink())) {
    return Error("SORTIDA", Quoted(target) + " ja existeix (amb --sobreescriu es substitueix)");
  }
  // Beside the target, so that the rename stays on one file system.
  QTemporaryFile file(info.absolutePath() + "/." + info.fileName() + ".XXXXXX");
  if (!file.open()) {
    return Error("SORTIDA", "no es pot escriure a " + Quoted(info.absolutePath()) + ": " + file.errorString());
  }
  QString problem;
  bool written = false;
  switch (request.Format) {
    case FigureFormat::Png: written = WritePng(file, request, problem); break;
    case FigureFormat::Svg: written = WriteSvg(file, request, problem); break;
    case FigureFormat::Pdf: written = WritePdf(file, request, problem); break;
  }
  if (written && !file.flush()) written = false;
  if (written && file.error() != QFileDevice::NoError) written = false;
  // On disk before it takes the name: a crash leaves the old file or the new.
  if (written && ::fsync(file.handle()) != 0) written = false;
  if (!written) {
    if (problem.isEmpty()) problem = file.errorString();
    return Error("SORTIDA", "no s'ha pogut escriure " + Quoted(target) + ": " + problem);
  }
  ::fchmod(file.handle(), NewFileMode());
  const QByteArray from = QFile::encodeName(file.fileName());
  const QByteArray to = QFile::encodeName(target);
  file.close();
  const int moved = request.Overwrite ? std::rename(from.constData(), to.constData())
                                      : RenameWithoutReplacing(from.constData(), to.constData());
  if (moved != 0) {
    const bool taken = !request.Overwrite && errno == EEXIST;
    return Error("SORTIDA", taken ? Quoted(target) + " ja existeix (amb --sobreescriu es substitueix)"
                                  : "no s'ha pogut escriure " + Quoted(target) + ": " +
                                        QString::fromLocal8Bit(std::strerror(errno)));
  }
  file.setAutoRemove(false);  // its name is the target's now
  return std::nullopt;
}

int RunFigureCommand(const QStringList& arguments, FILE* out, FILE* errors) {
  const ParsedCommandLine parsed = ParseFigureCommandLine(arguments);
  if (const auto* info = std::get_if<InfoRequest>(&parsed)) {
    const QString text = *info == InfoRequest::Help ? FigureHelpText() : FigureVersionText();
    std::fputs(text.toLocal8Bit().constData(), out);
    return 0;
  }
  std::optional<FigureError> error;
  if (const auto* refused = std::get_if<FigureError>(&parsed)) error = *refused;
  else error = WriteFigure(std::get<FigureRequest>(parsed));
  if (!error) return 0;
  std::fprintf(errors, "%s: %s\n", kCommand, error->Message.toLocal8Bit().constData());
  return 2;
}

}  // namespace vevuvi
