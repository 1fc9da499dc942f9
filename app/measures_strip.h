#pragma once

#include <QLabel>

#include "scene/scene_state.h"

namespace vevuvi {

// The strip below the scene that shows its measures in one line of text, as
// the menus' switches ask for them. A screen reader reads the strip's text as
// its name, so what it says is what it shows. Its height holds two lines, so
// that a long line wraps where a narrow window would cut it, and never
// changes while the scene moves.
class MeasuresStrip final : public QLabel {
  Q_OBJECT

 public:
  explicit MeasuresStrip(QWidget* parent = nullptr);

  void showMeasures(const SceneGeometry& scene, const Switches& switches);
};

}  // namespace vevuvi
