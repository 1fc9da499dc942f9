/*
 * Gives registered menu actions their own accessible interface, so that a screen reader gets a
 * description computed when it asks. Registering stores the menu and the description callback
 * under the action's address in one shared table, and the first registration also installs a
 * factory with Qt. When Qt wants an interface for an action, the factory looks the action up there
 * and builds an object from a copy of the entry, so registering again does not alter an interface
 * already built.
 */
#include "app/menu_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QWindow>

namespace vevuvi {

namespace {

struct ItemKind {
  // Turns null by itself when the menu is destroyed, which isValid() tests before the menu is
  // used.
  QPointer<QMenu> menu;
  std::function<QString()> description;
};

// The items that are exposed so, by action: Qt asks the factory for an
// action's interface the first time a menu lists it.
QHash<const QAction*, ItemKind>& Items() {
  static QHash<const QAction*, ItemKind> items;
  return items;
}

class DescribedItemAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  DescribedItemAccessible(QAction* action, ItemKind kind) : action_(action), kind_(std::move(kind)) {}

  bool isValid() const override { return action_ && kind_.menu; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return kind_.menu ? kind_.menu->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(kind_.menu.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      // The mnemonic mark is dropped: "&Trama" is read as "Trama".
      case QAccessible::Name: return QString(action_->text()).remove('&');
      case QAccessible::Description: return kind_.description();
      default: return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return {};
    const QRect local = kind_.menu->actionGeometry(action_);
    return QRect(kind_.menu->mapToGlobal(local.topLeft()), local.size());
  }
  // A menu item, as Qt's own: the menu finds its items by this role.
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.checkable = true;
    s.checked = action_->isChecked();
    s.disabled = !action_->isEnabled();
    s.focusable = action_->isEnabled();
    const bool active = kind_.menu->isVisible() && kind_.menu->activeAction() == action_;
    s.focused = active;
    s.selected = active;
    s.invisible = !action_->isVisible() || !kind_.menu->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // With two base classes the action interface sits at another address than the first base, and
    // a void pointer cannot carry that difference, so the cast comes first.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    return isValid() && action_->isEnabled() ? QStringList{toggleAction()} : QStringList{};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !action_->isEnabled() || name != toggleAction()) return;
    // The menu closes first, so that the action's handlers run with it already hidden.
    kind_.menu->hide();
    action_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QAction> action_;
  ItemKind kind_;
};

QAccessibleInterface* ItemFactory(const QString&, QObject* object) {
  auto* action = qobject_cast<QAction*>(object);
  if (!action) return nullptr;
  const auto found = Items().constFind(action);
  // Null leaves an unregistered action to Qt's other factories.
  if (found == Items().constEnd()) return nullptr;
  return new DescribedItemAccessible(action, *found);
}

void Expose(QAction* action, ItemKind kind) {
  // The static's initialiser runs once, so repeated registrations install the factory a single
  // time.
  static const bool installed = [] {
    QAccessible::installFactory(ItemFactory);
    return true;
  }();
  (void)installed;
  Items().insert(action, std::move(kind));
  // The address serves only as a key here, since the action is already being destroyed. Without
  // the removal, a new action at the same address would inherit this entry.
  QObject::connect(action, &QObject::destroyed, [action] { Items().remove(action); });
}

}  // namespace

void describeMenuItem(QMenu* menu, QAction* action, std::function<QString()> description) {
  Expose(action, {menu, std::move(description)});
}

}  // namespace vevuvi
