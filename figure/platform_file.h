#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vevuvi {

// The operating system's calls for writing a figure, kept here so that a
// port to another system changes this file and its source alone.

// Why a file could not be written: the step that failed and the system's
// error code for it.
struct FileWriteFailure {
  enum class Step {
    Folder,  // no new file could be made in the folder
    Write,   // the bytes did not all reach the disk
    Taken,   // the name was taken meanwhile, and replacing was not asked for
    Rename,  // the finished file could not take the name
  };
  Step FailedStep = Step::Write;
  int Code = 0;  // errno
};

enum class Replace { Never, Keeping };

// Writes `bytes` to a new file beside `path`, under a short temporary name
// of its own (so that a name of any legal length still fits), syncs it to
// the disk and only then gives it the name `path`, in one step. A file
// already there is replaced only with Replace::Keeping, which gives the new
// one the old one's permissions; a symbolic link under the name is replaced
// itself, its target untouched, and a hard link is broken. Nothing is left
// behind on a failure.
std::optional<FileWriteFailure> WriteFileWhole(const QByteArray& path, const QByteArray& bytes, Replace replace);

// A file size limit (ulimit -f) should stop a write with an error the
// command can report and clean up after, not end the process mid-file.
void ReportFileSizeLimitAsError();

}  // namespace vevuvi
