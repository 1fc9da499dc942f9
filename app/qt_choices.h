#pragma once

#include "commandline/command_line.h"

namespace vevuvi {

// The platform plug-ins and styles of the Qt this program runs on, asked
// without an application object, so that the window's command line is
// checked before Qt starts.
QtChoices InstalledQt();

}  // namespace vevuvi
