#pragma once

#include <QString>

namespace vevuvi {

// Starts the platform's plain-text viewer on a file, as a separate process
// that the program never waits for nor hears from again.
class TextViewer {
 public:
  virtual ~TextViewer() = default;
  virtual void open(const QString& file) = 0;
};

// The desktop's own opener: xdg-open on Linux and other Unix desktops, the
// TextEdit-style `open -t` on macOS, notepad on Windows. The file goes as one
// argument of an argument list, never through a shell, so no character of a
// folder name can change the command. A failure to start is ignored.
class SystemTextViewer final : public TextViewer {
 public:
  void open(const QString& file) override;
};

// The help text to open: optica.txt in the working directory when there is
// one; otherwise the copy that comes with the program (beside the executable
// in a build tree, in share/vevuvi once installed), so that the help also
// works from a desktop launcher. With none anywhere, the working directory's
// name, for the viewer to report.
QString HelpFilePath();

}  // namespace vevuvi
