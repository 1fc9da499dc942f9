// Process start to the first complete frame of the first dialog, and the
// peak memory after a drag, of the program and of its two floors (see
// startup_probe.cpp). Each iteration is a fresh process, started directly
// with its arguments, without a shell.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace {

constexpr int kStartsPerRepetition = 20;

struct Finished {
  int exitCode;        // -1 when it did not exit by itself
  std::string output;  // its standard output
};

// Runs the probe as `probe which mode`; nullopt when it could not be started.
std::optional<Finished> RunProbe(const char* which, const char* mode) {
  int pipe_[2];
  if (pipe(pipe_) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_[1]);
  const char* argv[] = {VEVUVI_PROBE, which, mode, nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, VEVUVI_PROBE, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_[1]);
  if (spawned != 0) {
    close(pipe_[0]);
    return std::nullopt;
  }
  Finished finished{-1, {}};
  char buffer[256];
  for (ssize_t n; (n = read(pipe_[0], buffer, sizeof buffer)) != 0;) {
    if (n > 0) finished.output.append(buffer, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  close(pipe_[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) finished.exitCode = WEXITSTATUS(status);
  return finished;
}

void StartUp(benchmark::State& state, const char* which) {
  for (auto _ : state) {
    const std::optional<Finished> run = RunProbe(which, "startup");
    if (!run || run->exitCode != 0) {
      state.SkipWithError("the probe did not reach its marker");
      return;
    }
  }
  // Past the timed loop: one more start, for the memory.
  const std::optional<Finished> run = RunProbe(which, "memory");
  const long kib = run && run->exitCode == 0 ? std::strtol(run->output.c_str(), nullptr, 10) : 0;
  if (kib <= 0) {
    state.SkipWithError("the memory probe printed no peak");
    return;
  }
  state.counters["peak_kib"] = static_cast<double>(kib);
}

BENCHMARK_CAPTURE(StartUp, vevuvi, "vevuvi")->Name("StartUp/vevuvi")->UseRealTime()->Iterations(kStartsPerRepetition);
BENCHMARK_CAPTURE(StartUp, reference, "reference")
    ->Name("StartUp/reference")
    ->UseRealTime()
    ->Iterations(kStartsPerRepetition);
BENCHMARK_CAPTURE(StartUp, bare, "bare")->Name("StartUp/bare")->UseRealTime()->Iterations(kStartsPerRepetition);

}  // namespace
