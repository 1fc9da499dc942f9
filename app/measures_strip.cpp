#include "app/measures_strip.h"

#include "scene/shown_measures.h"

namespace vevuvi {

namespace {

constexpr int kPadding = 4;  // pixels around the text
constexpr int kLines = 2;

}  // namespace

MeasuresStrip::MeasuresStrip(QWidget* parent) : QLabel(parent) {
  setObjectName("measuresStrip");
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setMargin(kPadding);
  // A teacher can select the numbers and copy them; the keyboard stays with
  // the scene.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleDescription("Mesures de l'escena");
  setFixedHeight(kLines * fontMetrics().lineSpacing() + 2 * kPadding);
}

void MeasuresStrip::showMeasures(const SceneGeometry& scene, const Switches& switches) {
  setText(QString::fromStdString(ShownMeasuresLine(scene, switches)));
}

}  // namespace vevuvi
