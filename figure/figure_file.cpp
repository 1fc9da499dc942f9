#include "figure/figure_file.h"

#include <QFile>
#include <QFileInfo>

#include "figure/figure_drawing.h"
#include "figure/platform_file.h"

namespace vevuvi {

namespace {

FigureError outputError(const QString& what) { return FigureError{"SORTIDA: " + what}; }

FigureError taken(const QString& target) {
  return outputError(quoted(target) + " ja existeix (amb --sobreescriu es substitueix)");
}

}  // namespace

std::optional<FigureError> writeFigure(const FigureRequest& request) {
  const QString& target = request.output;
  const QFileInfo info(target);
  if (info.isDir()) return outputError(quoted(target) + " és una carpeta");
  if (!request.overwrite && (info.exists() || info.isSymLink())) return taken(target);

  const auto encoded = encodeFigure(request);
  if (const auto* problem = std::get_if<QString>(&encoded)) {
    return outputError("no s'ha pogut escriure " + quoted(target) + ": " + *problem);
  }
  const auto failure = writeFileWhole(QFile::encodeName(target), std::get<QByteArray>(encoded),
                                      request.overwrite ? Replace::Keeping : Replace::Never);
  if (!failure) return std::nullopt;
  switch (failure->step) {
    case FileWriteFailure::Step::Taken: return taken(target);
    case FileWriteFailure::Step::Folder:
      return outputError("no es pot escriure a " + quoted(info.absolutePath()) + ": " +
                         describeSystemError(failure->code));
    case FileWriteFailure::Step::Write:
    case FileWriteFailure::Step::Rename: break;
  }
  return outputError("no s'ha pogut escriure " + quoted(target) + ": " + describeSystemError(failure->code));
}

}  // namespace vevuvi
