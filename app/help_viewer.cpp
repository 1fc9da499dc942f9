#include "app/help_viewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace vevuvi {

namespace {
constexpr const char* kHelpFileName = "optica.txt";
#ifndef VEVUVI_DATA_FROM_BIN
#define VEVUVI_DATA_FROM_BIN "../share/vevuvi"
#endif
// Where an installed program's data directory lies, seen from its executable.
constexpr const char* kDataFromProgram = VEVUVI_DATA_FROM_BIN;
}

void SystemTextViewer::open(const QString& file) {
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
        programDir.absoluteFilePath(QString(kDataFromProgram) + "/" + kHelpFileName)}) {
    if (QFileInfo(candidate).isFile()) return QDir::cleanPath(candidate);
  }
  return inWorkingDirectory;
}

}  // namespace vevuvi
