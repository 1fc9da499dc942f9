#include "figure/figure_file.h"

#include <QFile>
#include <QFileInfo>

#include "figure/figure_drawing.h"
#include "figure/platform_file.h"
#include "commandline/system_error.h"

namespace vevuvi {

namespace {

FigureError OutputError(const QString& what) { return FigureError{"SORTIDA: " + what}; }

FigureError TakenError(const QString& target) {
  return OutputError(Quoted(target) + " ja existeix (amb --sobreescriu es substitueix)");
}

}  // namespace

std::optional<FigureError> WriteFigure(const FigureRequest& request) {
  const QString& target = request.Output;
  const QFileInfo info(target);
  if (info.isDir()) return OutputError(Quoted(target) + " és una carpeta");
  if (!request.Overwrite && (info.exists() || info.isSymLink())) return TakenError(target);

  const auto encoded = EncodeFigure(request);
  if (const auto* problem = std::get_if<QString>(&encoded)) {
    return OutputError("no s'ha pogut escriure " + Quoted(target) + ": " + *problem);
  }
  const auto failure = WriteFileWhole(QFile::encodeName(target), std::get<QByteArray>(encoded),
                                      request.Overwrite ? Replace::Keeping : Replace::Never);
  if (!failure) return std::nullopt;
  switch (failure->FailedStep) {
    case FileWriteFailure::Step::Taken: return TakenError(target);
    case FileWriteFailure::Step::Folder:
      return OutputError("no es pot escriure a " + Quoted(info.absolutePath()) + ": " +
                         QString::fromStdString(DescribeSystemError(failure->Code)));
    case FileWriteFailure::Step::Write:
    case FileWriteFailure::Step::Rename: break;
  }
  return OutputError("no s'ha pogut escriure " + Quoted(target) + ": " + QString::fromStdString(DescribeSystemError(failure->Code)));
}

}  // namespace vevuvi
