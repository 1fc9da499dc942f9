/*
 * Supplies the command-line check with two callbacks, one for platform plug-ins and one for
 * styles, whose names match in any letter case.
 */
#include "app/qt_choices.h"

#include <QStyleFactory>

#include "commandline/qt/qt_start.h"

namespace vevuvi {

namespace {

bool HasStyle(std::string_view name) {
  return QStyleFactory::keys().contains(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                                        Qt::CaseInsensitive);
}

}  // namespace

QtChoices InstalledQt() { return QtChoices{HasPlatformPlugin, HasStyle}; }

}  // namespace vevuvi
