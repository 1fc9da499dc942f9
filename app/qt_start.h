#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "commandline/command_line.h"

namespace vevuvi {

// The platform plug-ins and styles of the Qt this program runs on, asked
// without an application object, so that the command line is checked
// before Qt starts.
QtChoices InstalledQt();

// Qt's arguments for the application object: the program's name and the
// options the command line handed on, nothing else, so that Qt takes no
// argument of the scene for its own. They live as long as the object.
class QtArguments {
 public:
  QtArguments(const char* program, const std::vector<std::string>& forQt);
  int& Count() { return count_; }
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  int count_ = 0;
};

// Watches Qt's start: while it lasts, Qt's messages are held back, and a
// platform that cannot start (no display, a broken plug-in), which Qt would
// end with English lines and an abort, is told in one Catalan line on
// `errors` after `command`, with exit status 1. Once Qt has started, the messages held back
// go out as Qt would have written them.
class QtStartWatch {
 public:
  QtStartWatch(std::string command, std::FILE* errors);
  ~QtStartWatch();
  QtStartWatch(const QtStartWatch&) = delete;
  QtStartWatch& operator=(const QtStartWatch&) = delete;
};

}  // namespace vevuvi
