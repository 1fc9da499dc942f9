// Process start to the first paint of the About dialog, and the peak memory
// after a drag, against a bare Qt program with a dialog and a window of the
// same sizes. Each iteration is a fresh process.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

extern char** environ;

namespace {

int RunProbe(const char* which, const char* mode) {
  const char* argv[] = {VEVUVI_PROBE, which, mode, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, VEVUVI_PROBE, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long ProbeMemory(const char* which) {
  const std::string command = std::string(VEVUVI_PROBE) + " " + which + " memory";
  FILE* out = popen(command.c_str(), "r");
  if (!out) return -1;
  long kib = -1;
  if (std::fscanf(out, "%ld", &kib) != 1) kib = -1;
  pclose(out);
  return kib;
}

void StartUp(benchmark::State& state, const char* which) {
  for (auto _ : state) {
    if (RunProbe(which, "startup") != 0) state.SkipWithError("the probe failed");
  }
  state.counters[std::string("peak_kib_") + which] = static_cast<double>(ProbeMemory(which));
}

BENCHMARK_CAPTURE(StartUp, vevuvi, "vevuvi")->Name("StartUp/vevuvi")->UseRealTime()->Iterations(30);
BENCHMARK_CAPTURE(StartUp, bare, "bare")->Name("StartUp/bare")->UseRealTime()->Iterations(30);
BENCHMARK_CAPTURE(StartUp, bare_text, "bare-text")->Name("StartUp/bare-text")->UseRealTime()->Iterations(30);

}  // namespace
