// The frame in which a won match ends, the one that saves the high score,
// the leaderboard and the achievements, against the median frame of the same
// match, headless, with the data folder on the disk. The saves go to the
// background writer, so the winning frame should cost about what any frame
// costs: goal at most 1.5 times the median. Each iteration plays the whole
// match afresh; both figures come from the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "RealMatch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kFrameLimit = 60 * 600;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_WinningFrame(benchmark::State& state) {
  std::vector<double> ratios;
  std::vector<double> winning;
  std::vector<double> medians;
  for (auto _ : state) {
    bench::RealMatch match({540, 960}, 0.9f);
    std::vector<double> frames;
    double won = 0;
    for (std::uint64_t frame = 0; frame < kFrameLimit && !match.ended(); ++frame) {
      const bool playing = match.inPlay();
      const auto start = Clock::now();
      match.step();
      const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      if (!playing) continue;
      frames.push_back(took);
      if (match.ended()) won = took;
    }
    if (!match.won()) {
      state.SkipWithError("the match was not won");
      return;
    }
    // The scene's first frame builds it; it is no match frame.
    frames.erase(frames.begin());
    winning.push_back(won);
    medians.push_back(median(frames));
    ratios.push_back(won / std::max(medians.back(), 1e-9));
  }
  state.counters["winning_ms"] = median(winning);
  state.counters["median_frame_ms"] = median(medians);
  state.counters["ratio"] = median(ratios);
}
BENCHMARK(BM_WinningFrame)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
