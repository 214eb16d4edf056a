// The balancing table's matches: the same 32 seeded matches played one
// after another in this process, and through child processes with 1, 2, 4
// and 8 at a time, as matches per wall-clock second. The first against the
// second is what a child per match costs; the others show how it spreads
// over the cores (goal: at least 0.8 times linear up to 8).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>

#include "app/SimMatch.h"
#include "app/SimPool.h"

namespace {

constexpr int kMatches = 32;

std::vector<app::SimMatchSetup> setups() {
  std::vector<app::SimMatchSetup> all;
  for (int seed = 1; seed <= kMatches; ++seed)
    all.push_back({{game::DifficultyLevel::Medium, 3}, 0.5f, static_cast<std::uint64_t>(seed), 1});
  return all;
}

engine::RuntimeConfig config() {
  engine::RuntimeConfig config;
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-sim";
  config.folders = {folder / "data", folder / "cache"};
  return config;
}

void BM_SimMatchesInProcess(benchmark::State& state) {
  const auto all = setups();
  const auto base = config();
  for (auto _ : state)
    for (const auto& setup : all) benchmark::DoNotOptimize(app::playSimMatch(setup, base));
  std::filesystem::remove_all(base.folders.data.parent_path());
  state.counters["matches_per_s"] =
      benchmark::Counter(static_cast<double>(kMatches), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SimMatchesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Processor seconds of every child reaped so far, user and system.
double childrenSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// {matches at once}. On a loaded machine the children's processor time per
// match says what a child costs where the wall clock cannot.
void BM_SimMatchesInChildren(benchmark::State& state) {
  const auto all = setups();
  const auto base = config();
  const double before = childrenSeconds();
  for (auto _ : state) benchmark::DoNotOptimize(app::playInChildren(all, base, static_cast<unsigned>(state.range(0))));
  state.counters["matches_per_s"] =
      benchmark::Counter(static_cast<double>(kMatches), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["child_cpu_ms_per_match"] =
      (childrenSeconds() - before) * 1e3 / (static_cast<double>(kMatches) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SimMatchesInChildren)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
