#include <QApplication>
#include <cstdio>

#include "app/command_line.h"
#include "app/program.h"

#ifndef VEVUVI_APP_ID
#define VEVUVI_APP_ID "org.vevuvi.Vevuvi"
#endif

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The help and the version need no display, so they come before Qt opens one.
  if (const auto info = vevuvi::InfoRequested(ArgumentsOf(argc, argv))) {
    std::fputs(vevuvi::InfoText(*info).toLocal8Bit().constData(), stdout);
    return 0;
  }
  QApplication app(argc, argv);  // takes Qt's own options out of argv
  QApplication::setApplicationName("vevuvi");
  // The launcher's name: the desktop matches the windows to it (the app id on
  // Wayland, the application id hints on X11) and shows its icon for them.
  QGuiApplication::setDesktopFileName(VEVUVI_APP_ID);
  const auto start = vevuvi::StartFromCommandLine(ArgumentsOf(argc, argv), stdout, stderr);
  if (const int* status = std::get_if<int>(&start)) return *status;
  return vevuvi::RunProgram(app, std::get<vevuvi::SceneSetup>(start));
}
