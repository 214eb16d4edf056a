// The time from process start to the first presented frame of the window:
// starts the program on the demo for one frame and waits for its log line
// "first frame presented". Without a display it runs on SDL's offscreen
// video driver, which leaves out the display server's share. Goal: under
// 300 ms on the desktop.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr std::string_view kFirstFrame = "first frame presented\n";

// Seconds from spawning the program to its first-frame line; negative when
// the line never came.
double timeToFirstFrame(const std::filesystem::path& folder) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  const std::string data = (folder / "data").string();
  const std::string cache = (folder / "cache").string();
  std::vector<const char*> arguments{CUPTOSS_PROGRAM, "--demo", "--frames", "1", "--data-dir", data.c_str(),
                                     "--cache-dir", cache.c_str(), nullptr};
  const auto started = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, CUPTOSS_PROGRAM, &actions, nullptr, const_cast<char**>(arguments.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  double seconds = -1;
  std::string output;
  char buffer[512];
  for (ssize_t got; spawned == 0 && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
    if (seconds < 0 && output.find(kFirstFrame) != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  close(pipeEnds[0]);
  if (spawned == 0) waitpid(child, nullptr, 0);
  return seconds;
}

void BM_TimeToFirstFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-first-frame-bench";
  for (auto _ : state) {
    const double seconds = timeToFirstFrame(folder);
    if (seconds < 0) {
      state.SkipWithError("the program showed no first frame");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetLabel(std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "display");
}
BENCHMARK(BM_TimeToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
