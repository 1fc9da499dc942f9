#pragma once

#include <QString>
#include <functional>

class QAction;
class QMenu;

namespace vevuvi {

// Menu items that say what they do now, for a screen reader. Qt 6.4 hands a
// checkable action to AT-SPI as a plain menu item whose state a reader
// speaks only when it is checked, and it skips a greyed item: a switch that
// is off sounds like a command, and the lens type in force is never heard.
// Such an item keeps its role and its place; `description()`, read when the
// item is reached, says the rest ("No es veu la trama.").
void describeMenuItem(QMenu* menu, QAction* action, std::function<QString()> description);

}  // namespace vevuvi
