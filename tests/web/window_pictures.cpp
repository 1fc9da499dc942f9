// Draws the table of scenes with the desktop window's surface, for the page's
// tests to compare with the page's own pictures in chromium. For one canvas
// of WIDTH x HEIGHT device pixels at RATIO, writes OUT_DIR/scene-N.png for
// row N and prints one JSON line per row: its name, the scene's values and
// switches, and the device-pixel cells of its texts (where the two programs'
// text anti-aliasing may differ).
//   web_window_pictures OUT_DIR WIDTH HEIGHT RATIO
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qtdraw/qt_surface.h"
#include "web/forwarding_surface.h"
#include "web/scene_table.h"

namespace {

struct Cell {
  double left, top, right, bottom;
};

// The window's surface, with the cell of every text it draws noted.
class NotingSurface final : public vevuvi::web_testing::ForwardingSurface {
 public:
  NotingSurface(vevuvi::DrawingSurface& surface, double ratio) : ForwardingSurface(surface), ratio_(ratio) {}
  void DrawText(std::string_view text, double x, double y) override {
    const vevuvi::Extent extent = TextExtent(text);
    cells.push_back({x * ratio_, y * ratio_, (x + extent.Width) * ratio_, (y + extent.Height) * ratio_});
    ForwardingSurface::DrawText(text, x, y);
  }

  std::vector<Cell> cells;

 private:
  double ratio_;
};

std::string Json(const char* text) {
  std::string out = "\"";
  for (const char* c = text; *c; ++c) {
    if (*c == '"' || *c == '\\') out += '\\';
    out += *c;
  }
  return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: web_window_pictures OUT_DIR WIDTH HEIGHT RATIO\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString out = QString::fromLocal8Bit(argv[1]);
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  const double ratio = std::atof(argv[4]);

  vevuvi::QtSurface window;
  int index = 0;
  for (const vevuvi::web_test::SceneRow& row : vevuvi::web_test::kScenes) {
    vevuvi::SceneState scene;
    row.change(scene);
    QImage image(width, height, QImage::Format_RGB32);
    window.begin(image, ratio);
    NotingSurface noting(window, ratio);
    vevuvi::DrawScene(noting, scene, row.switches);
    window.end();
    if (!image.save(out + QStringLiteral("/scene-%1.png").arg(index))) return 1;
    std::string cells;
    for (const Cell& c : noting.cells) {
      cells += (cells.empty() ? "" : ",") + std::string("[") + std::to_string(c.left) + "," + std::to_string(c.top) +
               "," + std::to_string(c.right) + "," + std::to_string(c.bottom) + "]";
    }
    std::printf(
        "{\"index\":%d,\"name\":%s,\"scene\":{\"AxisY\":%.17g,\"LensX\":%.17g,\"ObjectX\":%.17g,"
        "\"ObjectHeight\":%.17g,\"FocalLength\":%.17g,\"HintVisible\":%s,\"HintX\":%.17g,\"HintY\":%d},"
        "\"switches\":{\"convergent\":%s,\"grid\":%s,\"rays\":%s,\"measures\":%s,\"cartesian\":%s},"
        "\"texts\":[%s]}\n",
        index, Json(row.name).c_str(), scene.AxisY, scene.LensX, scene.ObjectX, scene.ObjectHeight,
        scene.FocalLength, scene.HintVisible ? "true" : "false", scene.HintX, static_cast<int>(scene.HintY),
        row.switches.Lens == vevuvi::LensType::Convergent ? "true" : "false", row.switches.ShowGrid ? "true" : "false",
        row.switches.ShowRays ? "true" : "false", row.switches.ShowMeasures ? "true" : "false",
        row.switches.Cartesian ? "true" : "false", cells.c_str());
    ++index;
  }
  return 0;
}
