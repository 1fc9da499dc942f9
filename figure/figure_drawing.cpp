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

void DrawFigureScene(DrawingSurface& surface, const FigureRequest& request) {
  DrawScene(surface, request.Scene, request.SceneSwitches, request.ShowImage ? ImageShown::Yes : ImageShown::No);
}

// `line` in as few lines as fit `width`, broken between its numbers, where
// it has three spaces, and within a part that is wider than that after its
// commas; a piece wider than that still stays whole.
std::vector<std::string> Wrapped(const std::string& line, double width) {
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
    if (WindowTextExtent(part).Width > width) {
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
    if (!lines.empty() && WindowTextExtent(joined).Width <= width) lines.back() = joined;
    else lines.push_back(piece.text);
  }
  return lines;
}

// A figure with the measures shows their line below it, as the window
// shows it below the scene, and a legend ends with it.
bool Captioned(const FigureRequest& request) { return request.Legend || request.SceneSwitches.ShowMeasures; }

// The caption: with a legend, the lens and its numbers in the help text's
// convention; then the line of measures the window's strip shows for the
// same scene, unless the legend has just given the same numbers in the same
// convention. An exercise's gives only what the student is given.
std::vector<std::string> CaptionLines(const FigureRequest& request) {
  std::vector<std::string> lines;
  if (request.Legend) {
    lines = request.ShowImage ? LegendLines(request.Scene, request.SceneSwitches.Lens)
                              : ExerciseLegendLines(request.Scene, request.SceneSwitches.Lens);
    if (!request.SceneSwitches.Cartesian) return lines;
  }
  const MeasuresShown shown = request.ShowImage ? MeasuresShown::All : MeasuresShown::GivenOnly;
  for (std::string& line : Wrapped(ShownMeasuresLine(request.Scene, request.SceneSwitches, shown),
                                   request.Size.width() - 2 * kLegendPadding)) {
    lines.push_back(std::move(line));
  }
  return lines;
}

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

// The size in device pixels of `size` pixels at `scale`.
QSize DeviceSize(QSizeF size, int scale) {
  return QSize(static_cast<int>(std::ceil(size.width() * scale)),
               static_cast<int>(std::ceil(size.height() * scale)));
}

// Rows [top, top + height) of `image`, sharing its pixels.
QImage RowsOf(QImage& image, int top, int height) {
  return QImage(image.bits() + static_cast<qsizetype>(top) * image.bytesPerLine(), image.width(), height,
                image.bytesPerLine(), image.format());
}

QString Title(const FigureRequest& request) {
  return request.SceneSwitches.Lens == LensType::Convergent ? "vevuvi: lent convergent" : "vevuvi: lent divergent";
}

QSizeF WholeSize(const FigureRequest& request) {
  return QSizeF(request.Size.width(), request.Size.height() + LegendHeight(request));
}

bool PaintVectorOn(QPaintDevice& device, const FigureRequest& request) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  PaintVector(painter, request);
  return painter.end();
}

bool WritePng(QIODevice& file, const FigureRequest& request) {
  QImageWriter writer(&file, "png");
  return writer.write(RenderRaster(request));
}

bool WriteSvg(QIODevice& file, const FigureRequest& request) {
  const QSizeF size = WholeSize(request);
  QSvgGenerator svg;
  svg.setOutputDevice(&file);
  svg.setSize(size.toSize());
  svg.setViewBox(QRectF(QPointF(0, 0), size));
  svg.setResolution(static_cast<int>(kWindowDpi));
  svg.setTitle(Title(request));
  std::string description;
  for (const std::string& line : CaptionLines(request)) description += (description.empty() ? "" : "; ") + line;
  svg.setDescription(QString::fromStdString(description));
  return PaintVectorOn(svg, request);
}

bool WritePdf(QIODevice& file, const FigureRequest& request) {
  const QSizeF size = WholeSize(request);
  QPdfWriter pdf(&file);
  pdf.setCreator(kCreator);
  pdf.setTitle(Title(request));
  pdf.setResolution(static_cast<int>(kWindowDpi));
  // One page the size of the figure, at the window's 96 pixels an inch.
  pdf.setPageLayout(QPageLayout(QPageSize(size / kWindowDpi, QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  return PaintVectorOn(pdf, request);
}

}  // namespace

double LegendHeight(const FigureRequest& request) {
  if (!Captioned(request)) return 0;
  double height = 2 * kLegendPadding;
  for (const std::string& line : CaptionLines(request)) height += WindowTextExtent(line).Height;
  return height;
}

QSize FigureDeviceSize(const FigureRequest& request) { return DeviceSize(WholeSize(request), request.Scale); }

QImage RenderRaster(const FigureRequest& request) {
  const QSize scene = DeviceSize(request.Size, request.Scale);
  const int caption = Captioned(request) ? DeviceSize(QSizeF(0, LegendHeight(request)), request.Scale).height() : 0;
  QImage image(scene.width(), scene.height() + caption, QImage::Format_RGB32);
  QtSurface surface;
  surface.setSystemColours(Qt::white, Qt::black);
  {
    // The window draws on a view of its backing store; the figure on a view
    // of its own picture, with the same surface.
    QImage view = RowsOf(image, 0, scene.height());
    surface.begin(view, request.Scale);
    DrawFigureScene(surface, request);
    surface.end();
  }
  if (caption > 0) {
    QImage view = RowsOf(image, scene.height(), caption);
    surface.begin(view, request.Scale);
    DrawLegend(surface, CaptionLines(request));
    surface.end();
  }
  // Printed at the window's size, however many device pixels make it up.
  SetWindowResolution(image, request.Scale);
  return image;
}

void PaintVector(QPainter& painter, const FigureRequest& request) {
  const QSizeF scene(request.Size);
  {
    VectorSurface surface(painter, QRectF(QPointF(0, 0), scene));
    DrawFigureScene(surface, request);
  }
  if (Captioned(request)) {
    VectorSurface surface(painter, QRectF(0, scene.height(), scene.width(), LegendHeight(request)));
    DrawLegend(surface, CaptionLines(request));
  }
}

std::variant<QByteArray, QString> EncodeFigure(const FigureRequest& request) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  bool made = false;
  switch (request.Format) {
    case FigureFormat::Png: made = WritePng(buffer, request); break;
    case FigureFormat::Svg: made = WriteSvg(buffer, request); break;
    case FigureFormat::Pdf: made = WritePdf(buffer, request); break;
  }
  buffer.close();
  if (!made) return QString("no s'ha pogut fer el dibuix");
  return bytes;
}

}  // namespace vevuvi
