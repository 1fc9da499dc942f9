#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "figure/figure_command.h"
#include "figure/figure_file.h"
#include "figure/platform_file.h"
#include "commandline/qt/qt_start.h"

namespace {

// Standard error carries the command's own one-line diagnostics. Qt's note
// that it made up a runtime directory for the offscreen platform is no news
// to the user and would break that line; every other message goes through.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

int Refuse(const vevuvi::FigureError& error) {
  std::fputs(vevuvi::NoticeLine(vevuvi::kFigureCommand, error.Message.toStdString()).c_str(), stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The command line is read whole before Qt starts: a help, a version or a
  // refusal needs no Qt at all.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto given =
      vevuvi::StartCommandLine(vevuvi::FigureSyntax(), arguments, vevuvi::FigureInfoText, stdout, stderr);
  if (const int* status = std::get_if<int>(&given)) return *status;
  const auto figure = vevuvi::FigureFrom(std::get<vevuvi::GivenArguments>(given));
  if (const auto* refused = std::get_if<vevuvi::FigureError>(&figure)) return Refuse(*refused);
  const auto& request = std::get<vevuvi::FigureRequest>(figure);

  // A figure needs no screen: it runs from a terminal or a script, also
  // where there is no display, unless a platform is asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(FilterQtMessages);
  // Qt is given none of the arguments, so that it takes none of them (such
  // as -platform or -display) for its own: they are all the command's.
  vevuvi::QtArguments qt(argv[0], {});
  std::optional<QGuiApplication> app;
  {
    const vevuvi::QtStartWatch watch(
        vevuvi::kFigureCommand,
        [] {
          const auto missing = vevuvi::MissingEnvironmentPlatform();
          return vevuvi::NoPlatformMessage(missing.value_or(vevuvi::EnvironmentValue("QT_QPA_PLATFORM")),
                                           missing.has_value());
        },
        stderr);
    app.emplace(qt.Count(), qt.Values());
  }
  QGuiApplication::setApplicationName(vevuvi::kFigureCommand);
  vevuvi::ReportFileSizeLimitAsError();
  if (const auto tooBig = vevuvi::CheckFigureArea(request)) return Refuse(*tooBig);
  if (const auto failed = vevuvi::WriteFigure(request)) return Refuse(*failed);
  return 0;
}
