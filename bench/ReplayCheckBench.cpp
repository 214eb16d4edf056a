// Checking a submitted replay: the same recorded match (Easy 1, played by
// plain input events) played to its end by the server's check in this
// process, as `cuptoss --replay` plays it, and through the server's checker
// pool, where each worker process hands its checks to a child that plays
// them one after another: one worker asked by one thread, and four asked
// by four at once (checks a second over four is the figure per core). The
// ratio is the price of a check's hand-overs between processes. On a
// machine that others load,
// the wall-clock figures of the pool also hold the hand-overs between its
// processes; the CPU time a check costs in the pool's processes is printed
// at the end, against the in-process check's CPU time.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "server/RecordedMatch.h"
#include "server/ReplayCheck.h"
#include "server/VerifierPool.h"

namespace {

constexpr long long kSeed = 7;

struct Fixture {
  std::filesystem::path folder = "/dev/shm/cuptoss-bench-replay-check";
  std::filesystem::path resources = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  testing_support::RecordedMatch match = testing_support::recordMatch(folder / "recorded", "Easy:1", kSeed);
  server::MatchClaim claim{"Easy", 1, "swipe", kSeed, match.score};
};

Fixture& fixture() {
  static Fixture made;
  return made;
}

void BM_CheckInProcess(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    const auto verdict = server::checkReplay(f.match.replay, f.claim, f.resources, f.folder / "in-process");
    if (!verdict.accepted) state.SkipWithError(verdict.reason.c_str());
    std::filesystem::remove_all(f.folder / "in-process");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pools fork their workers, so they are made before any benchmark thread runs.
std::optional<server::VerifierPool> oneWorker, fourWorkers;
std::atomic<long long> pooledChecks{0};

void BM_CheckInForkedChecker(benchmark::State& state) {
  Fixture& f = fixture();
  server::VerifierPool& pool = state.threads() == 1 ? *oneWorker : *fourWorkers;
  for (auto _ : state) {
    const auto verdict = pool.verify(f.match.replay, f.claim);
    if (!verdict || !verdict->accepted) state.SkipWithError("the checker refused the replay");
    ++pooledChecks;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckInForkedChecker)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(4);

}  // namespace

int main(int argc, char** argv) {
  Fixture& f = fixture();
  oneWorker.emplace(1, f.resources, f.folder / "one", server::VerifierLimits{});
  fourWorkers.emplace(4, f.resources, f.folder / "four", server::VerifierLimits{});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Waiting for the workers counts their CPU time, and their children's, as this process's children's.
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  oneWorker.reset();
  fourWorkers.reset();
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  const auto seconds = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  const double cpu =
      seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  if (pooledChecks > 0)
    std::printf("checks in the pool: %.2f ms of CPU each (workers and their children, %lld checks)\n",
                1000 * cpu / static_cast<double>(pooledChecks), pooledChecks.load());
  return 0;
}
