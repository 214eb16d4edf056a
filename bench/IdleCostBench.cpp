// CPU seconds per wall second of the game's window, the X server's share
// included, on its own Xvfb display (Mesa's llvmpipe draws):
// - the idle menu at 540x960 and 1080x1920, against a bare SDL2 window of
//   the same size that presented once and waits for events (this program
//   run with --bare-window); goal: at most 1.5 times the bare window's;
//   beside them the menu drawn every frame (--draw-every-frame), as the
//   game drew before it skipped unchanged frames;
// - a match played by the player model, frames skipped where nothing
//   changed against every frame drawn (--draw-every-frame, the old way);
//   goal: no more costly.
// Each figure is the difference of a long and a short run of the same
// program, so the start (the loading scene's rasters) drops out; the pairs
// run by turns in one iteration. Needs Xvfb (scripts/install-deps xvfb).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Spawn.h"

namespace {

constexpr int kShortFrames = 150;  // the loading scene and the menu's entrance
constexpr int kLongFrames = 450;   // five seconds more
constexpr double kFramesPerSecond = 60;
std::string selfPath;
pid_t server = -1;

int bareWindow(int width, int height, double seconds) {
  SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Taken off the queue: with no event to fill, SDL only peeks, and a
  // pending one would make the loop spin.
  SDL_Event event;
  while (std::chrono::steady_clock::now() < end) SDL_WaitEventTimeout(&event, 100);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The X server's CPU seconds so far.
double serverSeconds() {
  std::ifstream stat("/proc/" + std::to_string(server) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  for (int i = 3; i < 14; ++i) fields >> field;
  double user = 0;
  double system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Cost {
  double cpu = 0;   // seconds, the program's and the server's
  double wall = 0;  // seconds
};

Cost runProgram(std::vector<std::string> arguments) {
  const double serverBefore = serverSeconds();
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = bench::spawnProgram(std::move(arguments), STDERR_FILENO);
  if (child <= 0) return {};
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const double own = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return {own + serverSeconds() - serverBefore, wall};
}

// CPU seconds per wall second between a short and a long run.
double rate(const Cost& shortRun, const Cost& longRun) {
  return (longRun.cpu - shortRun.cpu) / (longRun.wall - shortRun.wall);
}

std::vector<std::string> game(const std::string& window, int frames, std::vector<std::string> more = {}) {
  const auto folder = std::filesystem::temp_directory_path() / ("cuptoss-idle-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::vector<std::string> arguments{CUPTOSS_PROGRAM,
                                     "--window",
                                     window,
                                     "--frames",
                                     std::to_string(frames),
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--cache-dir",
                                     (folder / "cache").string()};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::vector<std::string> bare(int width, int height, int frames) {
  return {selfPath, "--bare-window", std::to_string(width), std::to_string(height),
          std::to_string(frames / kFramesPerSecond)};
}

void BM_IdleMenu(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * 16 / 9;
  const std::string window = std::to_string(width) + "x" + std::to_string(height);
  const std::vector<std::string> everyFrame{"--draw-every-frame"};
  double ours = 0;
  double drawingAll = 0;
  double theirs = 0;
  for (auto _ : state) {
    const Cost gameShort = runProgram(game(window, kShortFrames));
    const Cost everyShort = runProgram(game(window, kShortFrames, everyFrame));
    const Cost bareShort = runProgram(bare(width, height, kShortFrames));
    const Cost gameLong = runProgram(game(window, kLongFrames));
    const Cost everyLong = runProgram(game(window, kLongFrames, everyFrame));
    const Cost bareLong = runProgram(bare(width, height, kLongFrames));
    if (gameLong.wall <= gameShort.wall || everyLong.wall <= everyShort.wall || bareLong.wall <= bareShort.wall) {
      state.SkipWithError("a program failed");
      break;
    }
    ours += rate(gameShort, gameLong);
    drawingAll += rate(everyShort, everyLong);
    theirs += rate(bareShort, bareLong);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["game_cpu"] = ours / runs;
  state.counters["every_frame_cpu"] = drawingAll / runs;
  state.counters["bare_cpu"] = theirs / runs;
  // The bare window's figure is near the clock's resolution (10 ms over
  // five seconds): the two absolute figures say more than the ratio.
  state.counters["ratio"] = ours / theirs;
}
BENCHMARK(BM_IdleMenu)->Arg(540)->Arg(1080)->Iterations(2)->Unit(benchmark::kSecond);

void BM_MatchFrames(benchmark::State& state) {
  const std::vector<std::string> match{"--play", "Easy:1", "--autoplay", "0.9", "--seed", "3"};
  std::vector<std::string> everyFrame = match;
  everyFrame.emplace_back("--draw-every-frame");
  double skipping = 0;
  double every = 0;
  for (auto _ : state) {
    const Cost skipShort = runProgram(game("540x960", kShortFrames, match));
    const Cost everyShort = runProgram(game("540x960", kShortFrames, everyFrame));
    const Cost skipLong = runProgram(game("540x960", kLongFrames * 2, match));
    const Cost everyLong = runProgram(game("540x960", kLongFrames * 2, everyFrame));
    if (skipLong.wall <= skipShort.wall || everyLong.wall <= everyShort.wall) {
      state.SkipWithError("a program failed");
      break;
    }
    skipping += rate(skipShort, skipLong);
    every += rate(everyShort, everyLong);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["skipping_cpu"] = skipping / runs;
  state.counters["every_frame_cpu"] = every / runs;
  state.counters["ratio"] = skipping / every;
}
BENCHMARK(BM_MatchFrames)->Iterations(2)->Unit(benchmark::kSecond);

// An X server of its own, large enough for a 1080x1920 window.
bool startServer() {
  const std::string display = ":" + std::to_string(90 + getpid() % 500);
  server = bench::spawnProgram({"/usr/bin/Xvfb", display, "-screen", "0", "1200x2000x24", "-nolisten", "tcp"},
                               STDERR_FILENO);
  if (server <= 0) return false;
  const std::filesystem::path socket = "/tmp/.X11-unix/X" + display.substr(1);
  for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // no mixing thread to count
  return std::filesystem::exists(socket);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == "--bare-window")
    return bareWindow(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
  selfPath = std::filesystem::canonical("/proc/self/exe").string();
  if (!startServer()) {
    std::fprintf(stderr, "IdleCostBench: no Xvfb (scripts/install-deps xvfb)\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
  return 0;
}
