#include "app/scene_accessible.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>

#include "app/scene_canvas.h"
#include "interaction/keyboard.h"
#include "render/keyboard_mark.h"
#include "scene/description.h"
#include "scene/exercise.h"

namespace vevuvi {

namespace {

// The length goes along because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Whether the keys are on the exercise's mark: chosen by Tab while the image
// is hidden (once it shows, the mark takes no key until Tab).
bool MarkChosen(const SceneCanvas* canvas) {
  return canvas->keyboard().PredictionChosen && canvas->scene().Exercise.ImageHidden;
}

// The thing and its value in words, "Objecte, a 200 píxels de la lent": the
// slider's name, since Qt passes no value text to a screen reader, which
// would then speak the bare coordinate.
QString SpokenValue(const SceneCanvas* canvas, Movable movable) {
  return FromUtf8(MovableName(movable)) + ", " + QString::fromStdString(MovableValueText(canvas->scene(), movable));
}

// A child of the scene with no object and no children of its own: the
// canvas holds what it says, and the scene's interface owns it through Qt's
// registry.
class SceneLeaf : public QAccessibleInterface {
 public:
  explicit SceneLeaf(SceneCanvas* canvas) : canvas_(canvas) {}

  bool isValid() const override { return !canvas_.isNull(); }
  QObject* object() const override { return nullptr; }
  // The native window belongs to the top-level widget, so the handle is asked of that and not of
  // the canvas.
  QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

 protected:
  QPointer<SceneCanvas> canvas_;
};

// A thing the keys choose, as a slider: on the screen where its keyboard
// frame is drawn, focused while the scene has the keyboard and the keys are
// on it.
class SceneThing : public SceneLeaf, public QAccessibleValueInterface {
 public:
  using SceneLeaf::SceneLeaf;

  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const std::optional<MarkBox> box = canvas_ ? frame() : std::nullopt;
    if (!box) return {};
    const QRect local = QRectF(QPointF(box->Left, box->Top), QPointF(box->Right, box->Bottom)).toAlignedRect();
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
    s.focused = canvas_->hasFocus() && chosen();
    s.invisible = !canvas_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
  }
  QVariant minimumStepSize() const override { return kKeyStep; }

 protected:
  // Called with the canvas there.
  virtual std::optional<MarkBox> frame() const = 0;
  virtual bool chosen() const = 0;
};

// One movable thing.
class MovableAccessible final : public SceneThing {
 public:
  MovableAccessible(SceneCanvas* canvas, Movable movable) : SceneThing(canvas), movable_(movable) {}

  QString text(QAccessible::Text t) const override {
    if (!canvas_) return {};
    switch (t) {
      case QAccessible::Name: return SpokenValue(canvas_, movable_);
      case QAccessible::Value: return QString::fromStdString(MovableValueText(canvas_->scene(), movable_));
      default: return {};
    }
  }
  QVariant currentValue() const override { return canvas_ ? MovableValue(canvas_->scene(), movable_) : 0.0; }
  void setCurrentValue(const QVariant& value) override {
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (canvas_ && isNumber) canvas_->setMovableValue(movable_, number);
  }
  QVariant maximumValue() const override { return range().Maximum; }
  QVariant minimumValue() const override { return range().Minimum; }

 protected:
  std::optional<MarkBox> frame() const override {
    return KeyboardMarkBox(canvas_->scene(), movable_,
                           Extent{static_cast<double>(canvas_->width()), static_cast<double>(canvas_->height())});
  }
  bool chosen() const override { return !MarkChosen(canvas_) && canvas_->keyboard().Chosen == movable_; }

 private:
  ValueRange range() const {
    if (!canvas_) return {};
    // Asked anew each time, since the range is worked out from the scene and the canvas's present
    // size.
    return MovableRange(canvas_->scene(), movable_, canvas_->width(), canvas_->height());
  }

  Movable movable_;
};

// The exercise's prediction mark, which Tab chooses while the image is
// hidden: its value the mark's x, its name where it is; a screen reader sets
// no value on it (the mark moves in two directions).
class PredictionAccessible final : public SceneThing {
 public:
  using SceneThing::SceneThing;

  QString text(QAccessible::Text t) const override {
    if (!canvas_) return {};
    const QString place = QString::fromStdString(PredictionPlaceText(canvas_->scene()));
    switch (t) {
      case QAccessible::Name: return FromUtf8(kPredictionName) + ", " + place;
      case QAccessible::Value: return place;
      default: return {};
    }
  }
  QVariant currentValue() const override {
    return canvas_ && canvas_->scene().Exercise.Prediction ? canvas_->scene().Exercise.Prediction->X : 0.0;
  }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return canvas_ ? canvas_->width() : 0; }
  QVariant minimumValue() const override { return 0; }

 protected:
  std::optional<MarkBox> frame() const override {
    if (!canvas_->scene().Exercise.Prediction) return std::nullopt;
    return PredictionMarkBox(canvas_->scene());
  }
  bool chosen() const override { return MarkChosen(canvas_); }
};

// One thing the scene told: the value in words after a move, with the
// image's new nature, or the whole scene on request. A screen reader speaks
// a notification as it shows, whichever object has its focus; Qt 6.4 sends
// name and description changes without their text, so a reader cannot
// speak those. Its text never changes: a reader that gets to the event late
// still reads what the event was for, not a later move's words.
class NewsAccessible final : public SceneLeaf {
 public:
  NewsAccessible(SceneCanvas* canvas, QString told) : SceneLeaf(canvas), told_(std::move(told)) {}

  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? told_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.invalid = canvas_.isNull();
    return s;
  }

 private:
  QString told_;
};

class SceneAccessible final : public QAccessibleWidget {
 public:
  explicit SceneAccessible(SceneCanvas* canvas) : QAccessibleWidget(canvas, QAccessible::Canvas, "Escena") {
    for (std::size_t i = 0; i < kMovables.size(); ++i) {
      children_[i] = QAccessible::registerAccessibleInterface(new MovableAccessible(canvas, kMovables[i]));
    }
    prediction_ = QAccessible::registerAccessibleInterface(new PredictionAccessible(canvas));
  }
  ~SceneAccessible() override {
    for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
    QAccessible::deleteAccessibleInterface(prediction_);
    for (const QAccessible::Id id : news_) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: return QStringLiteral("Escena");
      case QAccessible::Description:
        return QString::fromStdString(SceneSummary(canvas()->scene(), canvas()->switches()));
      default: return QAccessibleWidget::text(t);
    }
  }
  // The five things, the prediction mark while the image is hidden, then
  // the latest news once there is any.
  int childCount() const override { return things() + (latest() ? 1 : 0); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    if (index == things()) return latest();
    if (index == static_cast<int>(children_.size())) return prediction();
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < childCount(); ++i) {
      if (this->child(i) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < things(); ++i) {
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
  QAccessibleInterface* prediction() const { return QAccessible::accessibleInterface(prediction_); }
  QAccessibleInterface* chosen() const {
    if (MarkChosen(canvas())) return prediction();
    return childFor(canvas()->keyboard().Chosen);
  }

  // A notification with the thing's value in words, then `news` (a
  // sentence or more) where there is any.
  void tell(Movable movable, const std::string& news) {
    QString text = SpokenValue(canvas(), movable);
    if (!news.empty()) text += ". " + QString::fromStdString(news);
    tell(text);
  }
  void tell(const QString& text) {
    // The oldest of the few kept goes: a screen reader has long read it.
    next_ = (next_ + 1) % news_.size();
    if (news_[next_]) QAccessible::deleteAccessibleInterface(news_[next_]);
    auto* told = new NewsAccessible(canvas(), text);
    news_[next_] = QAccessible::registerAccessibleInterface(told);
    QAccessibleEvent shown(told, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

 private:
  SceneCanvas* canvas() const { return static_cast<SceneCanvas*>(widget()); }
  bool predicting() const { return canvas()->scene().Exercise.ImageHidden; }
  int things() const { return static_cast<int>(children_.size()) + (predicting() ? 1 : 0); }

  QAccessibleInterface* latest() const { return news_[next_] ? QAccessible::accessibleInterface(news_[next_]) : nullptr; }

  std::array<QAccessible::Id, 8> news_{};  // owned by Qt's registry, as the things are
  std::size_t next_ = 0;

  std::array<QAccessible::Id, kMovables.size()> children_{};
  QAccessible::Id prediction_ = 0;
};

QAccessibleInterface* SceneFactory(const QString&, QObject* object) {
  if (auto* canvas = qobject_cast<SceneCanvas*>(object)) return new SceneAccessible(canvas);
  return nullptr;
}

// Null while no screen reader listens: then nothing is built or sent.
SceneAccessible* SceneOf(SceneCanvas* canvas) {
  if (!QAccessible::isActive()) return nullptr;
  // Gives null too when the interface Qt finds for the canvas is not a SceneAccessible.
  return dynamic_cast<SceneAccessible*>(QAccessible::queryAccessibleInterface(canvas));
}

// The scene has changed (a drag, a key, a value set, a menu switch): a
// notification with the moved thing's value in words, and the image's new
// nature where that changed; then the summary's description change.
void announceChange(SceneCanvas* canvas, const SceneGeometry& before) {
  SceneAccessible* scene = SceneOf(canvas);
  if (!scene) return;
  // The thing that moved is the one whose own number changed (a key's or a
  // drag's); others may only read differently (the object's distance when
  // the lens moves).
  const auto moved = std::find_if(kMovables.begin(), kMovables.end(), [&](Movable movable) {
    return MovableValue(canvas->scene(), movable) != MovableValue(before, movable);
  });
  if (moved != kMovables.end()) {
    const LensType lens = canvas->switches().Lens;
    const std::string nature = ImageNatureSentence(canvas->scene(), lens);
    // A student predicting the image must not hear what it is like.
    const bool told = !canvas->scene().Exercise.ImageHidden && nature != ImageNatureSentence(before, lens);
    scene->tell(*moved, told ? nature : std::string());
  }
  QAccessibleEvent change(canvas, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&change);
}

// The exercise has changed from `before`: the image hidden, or shown with
// the check of the prediction, or the mark moved to a new place.
void announceExercise(SceneCanvas* canvas, const ExerciseState& before) {
  SceneAccessible* scene = SceneOf(canvas);
  if (!scene) return;
  const ExerciseState& now = canvas->scene().Exercise;
  if (now.ImageHidden != before.ImageHidden) {
    // The mark is one of the scene's things exactly while the image is hidden.
    QAccessibleEvent mark(scene->prediction(), now.ImageHidden ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&mark);
  }
  if (const auto news = ExerciseNews(before, canvas->scene(), canvas->switches().Lens)) {
    scene->tell(QString::fromStdString(*news));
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
  // The signal carries no earlier exercise: the last one told is kept here.
  QObject::connect(canvas, &SceneCanvas::exerciseChanged, canvas,
                   [canvas, before = canvas->scene().Exercise]() mutable {
                     announceExercise(canvas, before);
                     before = canvas->scene().Exercise;
                   });
}

void announceChoice(SceneCanvas* canvas) {
  SceneAccessible* scene = SceneOf(canvas);
  if (!scene || !canvas->hasFocus()) return;
  QAccessibleEvent focus(scene->chosen(), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

void announceWholeScene(SceneCanvas* canvas) {
  SceneAccessible* scene = SceneOf(canvas);
  if (!scene || !canvas->hasFocus()) return;
  scene->tell(canvas->keyboard().Chosen, SceneSummary(canvas->scene(), canvas->switches()));
}

}  // namespace vevuvi
