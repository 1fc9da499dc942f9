// Process start to the first complete frame of the first dialog, and the
// peak memory after a drag, of the program and of its two floors (see
// startup_probe.cpp). Each start is a fresh process, started directly with
// its arguments, without a shell.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace {

constexpr int kStartsPerRepetition = 30;  // of each of the three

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

// The program and its floors are started in turn within each iteration, each
// first in its turn, so that whatever else the machine does meanwhile weighs
// on all three alike. The time reported is the program's; the floors' are
// counters of the same repetition.
void StartUp(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const char* const programs[] = {"vevuvi", "reference", "bare"};
  Clock::duration taken[3]{};
  int first = 0;
  for (auto _ : state) {
    Clock::duration program{};
    for (int k = 0; k < 3; ++k) {
      const int which = (first + k) % 3;
      const Clock::time_point start = Clock::now();
      const std::optional<Finished> run = RunProbe(programs[which], "startup");
      const Clock::duration took = Clock::now() - start;
      if (!run || run->exitCode != 0) {
        state.SkipWithError((std::string(programs[which]) + ": the probe did not reach its marker").c_str());
        return;
      }
      taken[which] += took;
      if (which == 0) program = took;
    }
    first = (first + 1) % 3;
    state.SetIterationTime(std::chrono::duration<double>(program).count());
  }
  for (int which : {1, 2}) {
    state.counters[std::string(programs[which]) + "_ns"] = benchmark::Counter(
        std::chrono::duration<double, std::nano>(taken[which]).count(), benchmark::Counter::kAvgIterations);
  }
  // Past the timed loop: one more start of each, for the memory.
  for (const char* which : programs) {
    const std::optional<Finished> run = RunProbe(which, "memory");
    const long kib = run && run->exitCode == 0 ? std::strtol(run->output.c_str(), nullptr, 10) : 0;
    if (kib <= 0) {
      state.SkipWithError((std::string(which) + ": the memory probe printed no peak").c_str());
      return;
    }
    state.counters[std::string("peak_kib_") + which] = static_cast<double>(kib);
  }
}

BENCHMARK(StartUp)->Name("StartUp/vevuvi")->UseManualTime()->Iterations(kStartsPerRepetition);

}  // namespace
