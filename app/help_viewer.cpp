#include "app/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace vevuvi {

namespace {
constexpr const char* kHelpFileName = "optica.txt";
}

void SystemTextViewer::Open(const QString& file) {
#if defined(Q_OS_WIN)
  QProcess::startDetached("notepad", {file});
#elif defined(Q_OS_MACOS)
  QProcess::startDetached("open", {"-t", file});
#else
  QProcess::startDetached("xdg-open", {file});
#endif
}

QString HelpFilePath() {
  const QString inWorkingDirectory = QDir::current().absoluteFilePath(kHelpFileName);
  const QDir programDir(QCoreApplication::applicationDirPath());
  for (const QString& candidate :
       {inWorkingDirectory, programDir.absoluteFilePath(kHelpFileName),
        programDir.absoluteFilePath(QStringLiteral("../share/vevuvi/") + kHelpFileName)}) {
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return inWorkingDirectory;
}

}  // namespace vevuvi
