#include "app/scene_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>
#include <cmath>

#include "app/scene_canvas.h"
#include "scene/scene_text.h"

namespace vevuvi {

namespace {

constexpr double kScreenDpi = 96;  // a pixel of the window is 1/96 inch
constexpr double kInchesPerMetre = 1 / 0.0254;

QByteArray PngOf(QImage picture) {
  // Pasted into a worksheet it takes the window's size, however many device
  // pixels make it up.
  const int dotsPerMetre =
      static_cast<int>(std::lround(kScreenDpi * picture.devicePixelRatio() * kInchesPerMetre));
  picture.setDotsPerMeterX(dotsPerMetre);
  picture.setDotsPerMeterY(dotsPerMetre);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

}  // namespace

QMimeData* SceneMimeData(const QImage& picture, const QString& sceneText) {
  auto* data = new QMimeData;
  data->setData("image/png", PngOf(picture));
  data->setText(sceneText);
  return data;
}

void InstallCopyKey(SceneCanvas& canvas) {
  auto* copy = new QShortcut(QKeySequence::Copy, &canvas);
  copy->setContext(Qt::WidgetShortcut);
  QObject::connect(copy, &QShortcut::activated, &canvas, [&canvas] {
    const std::string text = FormatSceneText(canvas.scene(), canvas.switches());
    QGuiApplication::clipboard()->setMimeData(SceneMimeData(canvas.picture(), QString::fromStdString(text)));
  });
}

}  // namespace vevuvi
