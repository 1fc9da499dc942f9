#pragma once

#include <QImage>
#include <QString>

class QMimeData;

namespace vevuvi {

class SceneCanvas;

// What Ctrl+C on the scene puts on the clipboard, in one piece: the picture
// as a PNG, for a worksheet, and the scene text, for a link or for the
// command line of the window or of the figure command.
QMimeData* SceneMimeData(const QImage& picture, const QString& sceneText);

// Ctrl+C (the platform's copy key) as a key of the scene: it works while the
// canvas has the keyboard focus, and belongs to no menu.
void InstallCopyKey(SceneCanvas& canvas);

}  // namespace vevuvi
