#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/qt_choices.h"
#include "commandline/qt/qt_start.h"

#ifndef VEVUVI_APP_ID
#define VEVUVI_APP_ID "org.vevuvi.Vevuvi"
#endif

namespace {

std::string WhyNoWindow() {
  const auto missing = vevuvi::MissingEnvironmentPlatform();
  return vevuvi::NoWindowMessage(vevuvi::EnvironmentValue("DISPLAY"), vevuvi::EnvironmentValue("WAYLAND_DISPLAY"),
                                 missing ? std::optional<std::string_view>(*missing) : std::nullopt);
}

}  // namespace

int main(int argc, char* argv[]) {
  // The whole command line is read before Qt starts, so that the help, the
  // version and every refusal need no display; Qt is given only the options
  // it was meant to have.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto start = vevuvi::StartFromCommandLine(arguments, vevuvi::InstalledQt(), stdout, stderr);
  if (const int* status = std::get_if<int>(&start)) return *status;
  const auto& window = std::get<vevuvi::WindowStart>(start);

  vevuvi::QtArguments qt(argv[0], window.ForQt);
  std::optional<QApplication> app;
  {
    const vevuvi::QtStartWatch watch(vevuvi::kWindowCommand, WhyNoWindow, stderr);
    app.emplace(qt.Count(), qt.Values());
  }
  QApplication::setApplicationName(vevuvi::kWindowCommand);
  // The launcher's name: the desktop matches the windows to it (the app id on
  // Wayland, the application id hints on X11) and shows its icon for them.
  QGuiApplication::setDesktopFileName(VEVUVI_APP_ID);
  if (window.Problem) std::fputs(vevuvi::NoticeLine(vevuvi::kWindowCommand, *window.Problem).c_str(), stderr);
  return vevuvi::RunProgram(*app, window.Scene);
}
