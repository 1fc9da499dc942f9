#pragma once

#include <string>

namespace vevuvi {

// The system's error code (errno) as a Catalan phrase, such as "no queda
// espai al disc", for a line that says why something could not be written.
std::string DescribeSystemError(int code);

}  // namespace vevuvi
