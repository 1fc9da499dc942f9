#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "commandline/command_line.h"

namespace vevuvi {

// Whether this Qt has a platform plug-in that answers to `name`, asked
// without an application object, so that the command line is checked
// before Qt starts.
bool HasPlatformPlugin(std::string_view name);

// The platform QT_QPA_PLATFORM names, where this Qt has no such plug-in.
std::optional<std::string> MissingEnvironmentPlatform();

// An environment variable's value, empty when unset.
std::string EnvironmentValue(const char* name);

// Qt's arguments for the application object: the program's name and the
// options the command line handed on, nothing else, so that Qt takes no
// argument of the program's for its own. They live as long as the object.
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
// end with English lines and an abort, is told instead in one Catalan line
// on `errors`, `command` and then `why`, with exit status 1. Once Qt has
// started, the messages held back go out as Qt would have written them.
class QtStartWatch {
 public:
  QtStartWatch(std::string command, std::function<std::string()> why, std::FILE* errors);
  ~QtStartWatch();
  QtStartWatch(const QtStartWatch&) = delete;
  QtStartWatch& operator=(const QtStartWatch&) = delete;
};

}  // namespace vevuvi
