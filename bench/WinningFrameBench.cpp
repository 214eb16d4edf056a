// The frame in which a won match ends, the one that saves the high score,
// the leaderboard and the achievements, against the median frame of the same
// match, drawn as in a window, with the data folder on the disk. The saves
// go to the background writer, so the winning frame should cost about what
// any frame costs: goal at most 1.5 times the median. As in a window, a
// frame is drawn and presented only when its picture can have changed, and
// one that is not makes texts ahead. Each iteration plays the whole match
// afresh, and both figures come from the same match. The same ratio of the
// main thread's CPU time is less moved by a loaded machine, which can
// stretch a single frame's wall time several times over.
//
// Arguments: viewport width (9:16), and 1 for the accelerated renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "BenchWindow.h"
#include "RealMatch.h"
#include "platform/sdl/FrameDrawer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kFrameLimit = 60 * 600;

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_WinningFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const engine::Size viewport{width, width * 16 / 9};
  bench::Window window(viewport, state.range(1) != 0);
  if (window.renderer == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  std::vector<double> ratios;
  std::vector<double> winning;
  std::vector<double> medians;
  std::vector<double> cpuRatios;
  std::vector<double> cpuWinning;
  std::vector<double> cpuMedians;
  for (auto _ : state) {
    bench::RealMatch match(viewport, 0.9f);
    sdl::FrameDrawer drawer(window.renderer);
    const sdl::LetterboxViewport letterbox(viewport);
    bool drawn = false;
    match.runtime().setDrawPass(
        [&] {
          drawer.draw(match.runtime().world(), letterbox);
          drawn = true;
        },
        engine::Runtime::Redraw::WhenChanged);
    std::vector<double> frames;
    std::vector<double> cpuFrames;
    double won = 0;
    double cpuWon = 0;
    for (std::uint64_t frame = 0; frame < kFrameLimit && !match.ended(); ++frame) {
      const bool playing = match.inPlay();
      const auto start = Clock::now();
      const double cpuStart = threadCpuMs();
      drawn = false;
      match.step();
      if (drawn)
        SDL_RenderPresent(window.renderer);
      else
        drawer.makeTextsAhead(match.runtime().world(), viewport);
      const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      const double cpu = threadCpuMs() - cpuStart;
      if (playing) {
        frames.push_back(took);
        cpuFrames.push_back(cpu);
      }
      if (match.ended()) {
        won = took;
        cpuWon = cpu;
      }
    }
    match.runtime().setDrawPass({});
    if (!match.won() || frames.size() < 2) {
      state.SkipWithError("the match was not won");
      return;
    }
    // The scene's first frame builds it; it is no match frame.
    frames.erase(frames.begin());
    cpuFrames.erase(cpuFrames.begin());
    winning.push_back(won);
    medians.push_back(median(frames));
    ratios.push_back(won / std::max(medians.back(), 1e-9));
    cpuWinning.push_back(cpuWon);
    cpuMedians.push_back(median(cpuFrames));
    cpuRatios.push_back(cpuWon / std::max(cpuMedians.back(), 1e-9));
  }
  state.counters["winning_ms"] = median(winning);
  state.counters["median_frame_ms"] = median(medians);
  state.counters["ratio"] = median(ratios);
  state.counters["winning_cpu_ms"] = median(cpuWinning);
  state.counters["median_frame_cpu_ms"] = median(cpuMedians);
  state.counters["cpu_ratio"] = median(cpuRatios);
}
BENCHMARK(BM_WinningFrame)
    ->ArgsProduct({{540, 1080}, {0}})
    ->ArgNames({"width", "accelerated"})
    ->Iterations(5)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
