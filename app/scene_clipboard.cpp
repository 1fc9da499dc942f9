/*
 * Turns a press of the copy key into one clipboard entry: the scene is formatted as text and its
 * picture encoded as PNG at that moment.
 */
#include "app/scene_clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QShortcut>

#include "app/scene_canvas.h"
#include "qtdraw/qt_convert.h"
#include "scene/scene_text.h"

namespace vevuvi {

namespace {

// Takes its own copy of the image, so setting the resolution leaves the caller's as it was.
QByteArray PngOf(QImage picture) {
  // Pasted into a worksheet it takes the window's size.
  SetWindowResolution(picture, picture.devicePixelRatio());
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return png;
}

}  // namespace

QMimeData* SceneMimeData(const QImage& picture, const QString& sceneText) {
  // Has no parent: the caller owns it until the clipboard takes it over in setMimeData.
  auto* data = new QMimeData;
  data->setData("image/png", PngOf(picture));
  data->setText(sceneText);
  return data;
}

void InstallCopyKey(SceneCanvas& canvas) {
  auto* copy = new QShortcut(QKeySequence::Copy, &canvas);
  copy->setContext(Qt::WidgetShortcut);
  // With the canvas as context, the connection ends with it, so the captured reference cannot
  // dangle.
  QObject::connect(copy, &QShortcut::activated, &canvas, [&canvas] {
    const std::string text = FormatSceneText(canvas.scene(), canvas.switches(), canvas.scene().Exercise);
    QGuiApplication::clipboard()->setMimeData(SceneMimeData(canvas.picture(), QString::fromStdString(text)));
  });
}

}  // namespace vevuvi
