#include "figure/figure_drawing.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "qtdraw/qt_convert.h"
#include "qtdraw/qt_surface.h"
#include "figure/legend.h"
#include "figure/vector_surface.h"
#include "render/colour.h"
#include "render/draw_scene.h"
#include "scene/shown_measures.h"

namespace vevuvi {

namespace {

constexpr const char* kCreator = "vevuvi-figura";
constexpr double kLegendPadding = 6;  // pixels around the caption's lines

void drawFigureScene(DrawingSurface& surface, const FigureRequest& request) {
  DrawScene(surface, request.scene, request.switches, request.showImage ? ImageShown::Yes : ImageShown::No);
}

// `line` in as few lines as fit `width`, broken between its numbers, where
// it has three spaces, and within a part that is wider than that after its
// commas; a piece wider than that still stays whole.
std::vector<std::string> wrapped(const std::string& line, double width) {
  struct Piece {
    std::string text;
    std::string_view before;  // what joins it to the piece before on one line
  };
  constexpr std::string_view kBetween = "   ";
  std::vector<Piece> pieces;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t end = std::min(line.find(kBetween, start), line.size());
    const std::string part = line.substr(start, end - start);
    std::string_view before = kBetween;
    std::size_t from = 0;
    if (windowTextExtent(part).Width > width) {
      for (std::size_t comma; (comma = part.find(", ", from)) != std::string::npos; from = comma + 2) {
        pieces.push_back({part.substr(from, comma + 1 - from), before});
        before = " ";
      }
    }
    pieces.push_back({part.substr(from), before});
    start = end + kBetween.size();
  }
  std::vector<std::string> lines;
  for (const Piece& piece : pieces) {
    const std::string joined = lines.empty() ? std::string() : lines.back() + std::string(piece.before) + piece.text;
    if (!lines.empty() && windowTextExtent(joined).Width <= width) lines.back() = joined;
    else lines.push_back(piece.text);
  }
  return lines;
}

// A figure with the measures shows their line below it, as the window
// shows it below the scene, and a legend ends with it.
bool captioned(const FigureRequest& request) { return request.legend || request.switches.ShowMeasures; }

// The caption: with a legend, the lens and its numbers in the help text's
// convention; then the line of measures the window's strip shows for the
// same scene, unless the legend has just given the same numbers in the same
// convention. An exercise's gives only what the student is given.
std::vector<std::string> legend(const FigureRequest& request) {
  std::vector<std::string> lines;
  if (request.legend) {
    lines = request.showImage ? legendLines(request.scene, request.switches.Lens)
                              : exerciseLegendLines(request.scene, request.switches.Lens);
    if (!request.switches.Cartesian) return lines;
  }
  const MeasuresShown shown = request.showImage ? MeasuresShown::All : MeasuresShown::GivenOnly;
  for (std::string& line : wrapped(ShownMeasuresLine(request.scene, request.switches, shown),
                                   request.size.width() - 2 * kLegendPadding)) {
    lines.push_back(std::move(line));
  }
  return lines;
}

// The caption, through the same surface as the scene above it: a grey rule
// along its top, then its lines in black.
void drawLegend(DrawingSurface& surface, const std::vector<std::string>& lines) {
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

// The size in device pixels of `size` pixels at `scale`.
QSize deviceSize(QSizeF size, int scale) {
  return QSize(static_cast<int>(std::ceil(size.width() * scale)),
               static_cast<int>(std::ceil(size.height() * scale)));
}

// Rows [top, top + height) of `image`, sharing its pixels.
QImage rowsOf(QImage& image, int top, int height) {
  return QImage(image.bits() + static_cast<qsizetype>(top) * image.bytesPerLine(), image.width(), height,
                image.bytesPerLine(), image.format());
}

QString title(const FigureRequest& request) {
  return request.switches.Lens == LensType::Convergent ? "vevuvi: lent convergent" : "vevuvi: lent divergent";
}

QSizeF wholeSize(const FigureRequest& request) {
  return QSizeF(request.size.width(), request.size.height() + legendHeight(request));
}

bool paintVectorOn(QPaintDevice& device, const FigureRequest& request) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  paintVector(painter, request);
  return painter.end();
}

bool writePng(QIODevice& file, const FigureRequest& request) {
  QImageWriter writer(&file, "png");
  return writer.write(renderRaster(request));
}

bool writeSvg(QIODevice& file, const FigureRequest& request) {
  const QSizeF size = wholeSize(request);
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  svg.setResolution(static_cast<int>(kWindowDpi));
  svg.setTitle(title(request));
  std::string description;
  for (const std::string& line : legend(request)) description += (description.empty() ? "" : "; ") + line;
  svg.setDescription(QString::fromStdString(description));
  return paintVectorOn(svg, request);
}

bool writePdf(QIODevice& file, const FigureRequest& request) {
  const QSizeF size = wholeSize(request);
  QPdfWriter pdf(&file);
  pdf.setCreator(kCreator);
  pdf.setTitle(title(request));
  pdf.setResolution(static_cast<int>(kWindowDpi));
  // One page the size of the figure, at the window's 96 pixels an inch.
  pdf.setPageLayout(QPageLayout(QPageSize(size / kWindowDpi, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return paintVectorOn(pdf, request);
}

}  // namespace

double legendHeight(const FigureRequest& request) {
  if (!captioned(request)) return 0;
  double height = 2 * kLegendPadding;
  for (const std::string& line : legend(request)) height += windowTextExtent(line).Height;
  return height;
}

QSize figureDeviceSize(const FigureRequest& request) { return deviceSize(wholeSize(request), request.scale); }

QImage renderRaster(const FigureRequest& request) {
  const QSize scene = deviceSize(request.size, request.scale);
  const int caption = captioned(request) ? deviceSize(QSizeF(0, legendHeight(request)), request.scale).height() : 0;
  QImage image(scene.width(), scene.height() + caption, QImage::Format_RGB32);
  QtSurface surface;
  surface.setSystemColours(Qt::white, Qt::black);
  {
    // The window draws on a view of its backing store; the figure on a view
    // of its own picture, with the same surface.
    QImage view = rowsOf(image, 0, scene.height());
    surface.begin(view, request.scale);
    drawFigureScene(surface, request);
    surface.end();
  }
  if (caption > 0) {
    QImage view = rowsOf(image, scene.height(), caption);
    surface.begin(view, request.scale);
    drawLegend(surface, legend(request));
    surface.end();
  }
  // Printed at the window's size, however many device pixels make it up.
  SetWindowResolution(image, request.scale);
  return image;
}

void paintVector(QPainter& painter, const FigureRequest& request) {
  const QSizeF scene(request.size);
  {
    VectorSurface surface(painter, QRectF(QPointF(0, 0), scene));
    drawFigureScene(surface, request);
  }
  if (captioned(request)) {
    VectorSurface surface(painter, QRectF(0, scene.height(), scene.width(), legendHeight(request)));
    drawLegend(surface, legend(request));
  }
}

std::variant<QByteArray, QString> encodeFigure(const FigureRequest& request) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool made = false;
  switch (request.format) {
    case FigureFormat::Png: made = writePng(buffer, request); break;
    case FigureFormat::Svg: made = writeSvg(buffer, request); break;
    case FigureFormat::Pdf: made = writePdf(buffer, request); break;
  }
  buffer.close();
  if (!made) return QString("no s'ha pogut fer el dibuix");
  return bytes;
}

}  // namespace vevuvi
