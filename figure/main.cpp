#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

// Standard error carries the command's own one-line diagnostics. Qt's note
// that it made up a runtime directory for the offscreen platform is no news
// to the user and would break that line; every other message goes through.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

}  // namespace

#include "figure/figure_command.h"
#include "figure/platform_file.h"

int main(int argc, char* argv[]) {
  // A figure needs no screen: it runs from a terminal or a script, also
  // where there is no display, unless a platform is asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(FilterQtMessages);
  // Qt is given none of the arguments, so that it takes none of them (such
  // as -platform or -display) for its own: they are all the command's.
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  QGuiApplication::setApplicationName("vevuvi-figura");
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  vevuvi::reportFileSizeLimitAsError();
  return vevuvi::runFigureCommand(arguments, stdout, stderr);
}
