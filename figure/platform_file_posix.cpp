#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "figure/platform_file.h"

namespace vevuvi {

namespace {

// The permissions a newly created file gets: 0666 less the umask, as for
// any file a command creates (the temporary file is made private).
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The folder part of `path`, "." for a bare name.
QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return ".";
  if (slash == 0) return "/";
  return path.left(slash);
}

bool WriteAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

// Gives `from` the name `to` unless that name is taken, in one step, so that
// a file made meanwhile under the name is never replaced.
int RenameWithoutReplacing(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // File systems without it: a hard link fails just as well on a taken name.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}

// The mode the new file gets: an old regular file's own, else a new file's.
mode_t ModeFor(const QByteArray& path, Replace replace) {
  struct stat old {};
  if (replace == Replace::Keeping && ::lstat(path.constData(), &old) == 0 && S_ISREG(old.st_mode)) {
    return old.st_mode & 07777;
  }
  return NewFileMode();
}

}  // namespace

std::optional<FileWriteFailure> WriteFileWhole(const QByteArray& path, const QByteArray& bytes, Replace replace) {
  using Step = FileWriteFailure::Step;
  // Beside the target, so that the rename stays on one file system.
  QByteArray temporary = FolderOf(path) + "/.vevuvi-figura-XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return FileWriteFailure{Step::Folder, errno};
  const auto fail = [&](Step step) {
    const int code = errno;
    ::unlink(temporary.constData());
    return FileWriteFailure{step, code};
  };
  // On disk before it takes the name: a crash leaves the old file or the new.
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0 || ::fchmod(fd, ModeFor(path, replace)) != 0) {
    const FileWriteFailure failure = fail(Step::Write);
    ::close(fd);
    return failure;
  }
  if (::close(fd) != 0) return fail(Step::Write);
  const int moved = replace == Replace::Keeping ? std::rename(temporary.constData(), path.constData())
                                                : RenameWithoutReplacing(temporary.constData(), path.constData());
  if (moved != 0) return fail(replace == Replace::Never && errno == EEXIST ? Step::Taken : Step::Rename);
  // The new name itself on disk too, where the folder can be synced.
  const int folder = ::open(FolderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return std::nullopt;
}

void ReportFileSizeLimitAsError() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace vevuvi
