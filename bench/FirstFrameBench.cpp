// Wall time from process start to the first presented frame of the game's
// window (the real start: the loading scene), against a bare SDL2 program
// that opens a window of the same size and presents once (this program
// run with --bare-window W H). Both are spawned in turn in one run, at
// 540x960 and 1080x1920; goal: the game's at most 1.2 times the bare
// window's at each size. Without a display both run
// on SDL's offscreen video driver.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Spawn.h"

namespace {

constexpr std::string_view kFirstFrame = "first frame presented\n";
std::string selfPath;

int bareWindow(int width, int height) {
  SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_Log("first frame presented");
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// Seconds from spawning `arguments` to its first-frame line; negative when
// the line never came.
double timeToFirstFrame(std::vector<std::string> arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = bench::spawnProgram(std::move(arguments), pipeEnds[1], pipeEnds[0]);
  const bool spawned = child > 0;
  close(pipeEnds[1]);
  double seconds = -1;
  std::string output;
  char buffer[512];
  for (ssize_t got; spawned && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
    output.append(buffer, static_cast<std::size_t>(got));
    if (seconds < 0 && output.find(kFirstFrame) != std::string::npos)
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  close(pipeEnds[0]);
  if (spawned) waitpid(child, nullptr, 0);
  return seconds;
}

void BM_FirstFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-first-frame-bench";
  const std::string width = std::to_string(state.range(0));
  const std::string height = std::to_string(state.range(1));
  const std::vector<std::string> game{CUPTOSS_PROGRAM,
                                      "--frames",
                                      "1",
                                      "--window",
                                      width + "x" + height,
                                      "--data-dir",
                                      (folder / "data").string(),
                                      "--cache-dir",
                                      (folder / "cache").string()};
  double ours = 0;
  double bare = 0;
  for (auto _ : state) {
    const double one = timeToFirstFrame(game);
    const double other = timeToFirstFrame({selfPath, "--bare-window", width, height});
    if (one < 0 || other < 0) {
      state.SkipWithError("a program showed no first frame");
      break;
    }
    ours += one;
    bare += other;
    state.SetIterationTime(one);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / runs * 1000;
  state.counters["bare_ms"] = bare / runs * 1000;
  state.counters["ratio"] = ours / bare;
  state.SetLabel(std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "display");
}
BENCHMARK(BM_FirstFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--bare-window")
    return bareWindow(std::atoi(argv[2]), std::atoi(argv[3]));
  selfPath = std::filesystem::canonical("/proc/self/exe").string();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
