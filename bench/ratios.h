#pragma once

#include <map>
#include <string>

namespace vevuvi::bench {

// Results of this run, by benchmark name: real time per iteration in
// nanoseconds, and any counters a benchmark reported.
struct Results {
  std::map<std::string, double> nanoseconds;
  std::map<std::string, double> counters;
};
Results& CurrentResults();

}  // namespace vevuvi::bench
