#include "app/scene_accessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <array>

#include "app/scene_canvas.h"
#include "interaction/keyboard.h"
#include "render/keyboard_mark.h"
#include "scene/description.h"

namespace vevuvi {

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool IsChosen(const SceneCanvas* canvas, Movable movable) {
  return canvas->hasFocus() && canvas->keyboard().Chosen == movable;
}

// One movable thing as a slider. It has no object of its own: the canvas
// holds its value, and the scene's interface owns it through Qt's registry.
class MovableAccessible final : public QAccessibleInterface, public QAccessibleValueInterface {
 public:
  MovableAccessible(SceneCanvas* canvas, Movable movable) : canvas_(canvas), movable_(movable) {}

  bool isValid() const override { return !canvas_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!canvas_) return {};
    switch (t) {
      case QAccessible::Name: return FromUtf8(MovableName(movable_));
      case QAccessible::Description:
      case QAccessible::Value: return QString::fromStdString(MovableValueText(canvas_->scene(), movable_));
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  // The frame the keyboard mark draws, on the screen.
  QRect rect() const override {
    if (!canvas_) return {};
    const MarkBox box = KeyboardMarkBox(canvas_->scene(), movable_,
                                        Extent{static_cast<double>(canvas_->width()),
                                               static_cast<double>(canvas_->height())});
    const QRect local = QRectF(QPointF(box.Left, box.Top), QPointF(box.Right, box.Bottom)).toAlignedRect();
    return QRect(canvas_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::Slider; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!canvas_) {
      s.invalid = true;
      return s;
    }
    s.focusable = true;
    s.focused = IsChosen(canvas_, movable_);
    s.invisible = !canvas_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
  }

  QVariant currentValue() const override { return canvas_ ? MovableValue(canvas_->scene(), movable_) : 0.0; }
  void setCurrentValue(const QVariant& value) override {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (canvas_ && isNumber) canvas_->setMovableValue(movable_, number);
  }
  QVariant maximumValue() const override { return range().Maximum; }
  QVariant minimumValue() const override { return range().Minimum; }
  QVariant minimumStepSize() const override { return kKeyStep; }

 private:
  ValueRange range() const {
    if (!canvas_) return {};
    return MovableRange(canvas_->scene(), movable_, canvas_->width(), canvas_->height());
  }

  QPointer<SceneCanvas> canvas_;
  Movable movable_;
};

class SceneAccessible final : public QAccessibleWidget {
 public:
  explicit SceneAccessible(SceneCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Canvas, "Escena") {
    for (std::size_t i = 0; i < kMovables.size(); ++i) {
      children_[i] = QAccessible::registerAccessibleInterface(new MovableAccessible(canvas, kMovables[i]));
    }
  }
  ~SceneAccessible() override {
    for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return QStringLiteral("Escena");
      case QAccessible::Description:
        return QString::fromStdString(SceneSummary(canvas()->scene(), canvas()->switches()));
      default: return QAccessibleWidget::text(t);
    }
  }
  int childCount() const override { return static_cast<int>(children_.size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (child(i)->rect().contains(x, y)) return child(i);
    }
    return nullptr;
  }
  // The chosen thing has the focus, not the scene around it.
  QAccessibleInterface* focusChild() const override {
    return canvas()->hasFocus() ? chosen() : nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = false;
    return s;
  }

  QAccessibleInterface* childFor(Movable movable) const { return child(static_cast<int>(movable)); }
  QAccessibleInterface* chosen() const { return childFor(canvas()->keyboard().Chosen); }

 private:
  SceneCanvas* canvas() const { return static_cast<SceneCanvas*>(widget()); }

  std::array<QAccessible::Id, kMovables.size()> children_{};
};

QAccessibleInterface* SceneFactory(const QString&, QObject* object) {
  if (auto* canvas = qobject_cast<SceneCanvas*>(object)) return new SceneAccessible(canvas);
  return nullptr;
}

// Null while no screen reader listens: then nothing is built or sent.
SceneAccessible* SceneOf(SceneCanvas* canvas) {
  if (!QAccessible::isActive()) return nullptr;
  return dynamic_cast<SceneAccessible*>(QAccessible::queryAccessibleInterface(canvas));
}

// The scene has changed (a drag, a key, a value set, a menu switch): a value
// change on each thing that moved, then the summary's description change.
void announceChange(SceneCanvas* canvas, const SceneGeometry& before) {
  SceneAccessible* scene = SceneOf(canvas);
  if (!scene) return;
  for (const Movable movable : kMovables) {
    const double now = MovableValue(canvas->scene(), movable);
    if (now == MovableValue(before, movable)) continue;
    QAccessibleValueChangeEvent change(scene->childFor(movable), now);
    QAccessible::updateAccessibility(&change);
  }
  QAccessibleEvent change(canvas, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&change);
}

}  // namespace

void installSceneAccessibility(SceneCanvas* canvas) {
  static const bool installed = [] {
    QAccessible::installFactory(SceneFactory);
    return true;
  }();
  (void)installed;
  QObject::connect(canvas, &SceneCanvas::sceneChanged, canvas,
                   [canvas](const SceneGeometry& before) { announceChange(canvas, before); });
}

void announceChoice(SceneCanvas* canvas) {
  SceneAccessible* scene = SceneOf(canvas);
  if (!scene || !canvas->hasFocus()) return;
  QAccessibleEvent focus(scene->chosen(), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace vevuvi
