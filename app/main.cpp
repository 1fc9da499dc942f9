#include <QApplication>

#include "app/program.h"

#ifndef VEVUVI_APP_ID
#define VEVUVI_APP_ID "org.vevuvi.Vevuvi"
#endif

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("vevuvi");
  // The launcher's name: the desktop matches the windows to it (the app id on
  // Wayland, the application id hints on X11) and shows its icon for them.
  QGuiApplication::setDesktopFileName(VEVUVI_APP_ID);
  return vevuvi::RunProgram(app);
}
