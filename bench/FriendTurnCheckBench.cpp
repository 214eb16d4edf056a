// Checking a friend match's turn: the server plays the match so far and
// the new turn from the start, so a turn costs more the later it comes.
// One recorded match of two players (Easy 1, both sides by the swipe
// script, to its end: the longest the clock lets it run) is checked at its
// first turn, its tenth and its last, in this process on one thread, and
// through a forked checker of one worker as the server checks it. The
// ratio of the last turn to the first is the cost of replaying the whole
// match instead of keeping its state.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "server/RecordedTurns.h"
#include "server/TurnCheck.h"
#include "server/VerifierPool.h"

namespace {

constexpr long long kSeed = 5;
// Past the match clock of Easy 1.
constexpr int kMatchFrames = 34000;

struct Fixture {
  std::filesystem::path folder = "/dev/shm/cuptoss-bench-turn-check";
  std::filesystem::path resources = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  std::vector<testing_support::RecordedTurn> turns =
      testing_support::recordTurns(folder / "recorded", "Easy:1", kSeed, kMatchFrames);

  // The claim of turn `turn` (from 1), the last for 0.
  server::TurnClaim claim(std::size_t turn) const {
    if (turn == 0) turn = turns.size();
    server::TurnClaim made{"Easy", 1, kSeed, {"swipe", "swipe"}, static_cast<int>(turn)};
    for (std::size_t earlier = 0; earlier + 1 < turn; ++earlier) made.earlierInput += turns[earlier].input;
    made.earlierFrames = turn > 1 ? static_cast<std::uint64_t>(turns[turn - 2].frames) : 0;
    made.input = turns[turn - 1].input;
    made.frames = static_cast<std::uint64_t>(turns[turn - 1].frames);
    made.lines = turns[turn - 1].lines;
    return made;
  }
};

Fixture& fixture() {
  static Fixture made;
  return made;
}

void BM_TurnInProcess(benchmark::State& state) {
  Fixture& f = fixture();
  const server::TurnClaim claim = f.claim(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const auto verdict = server::checkTurn(claim, f.resources, f.folder / "in-process");
    if (!verdict.accepted) state.SkipWithError(verdict.reason.c_str());
    std::filesystem::remove_all(f.folder / "in-process");
  }
  state.counters["frames"] = static_cast<double>(claim.frames);
}
// Turn 1, turn 10, the last.
BENCHMARK(BM_TurnInProcess)->Arg(1)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Forked before any benchmark thread runs.
std::optional<server::VerifierPool> pool;

void BM_TurnInForkedChecker(benchmark::State& state) {
  Fixture& f = fixture();
  const server::TurnClaim claim = f.claim(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const auto verdict = pool->verifyTurn(claim);
    if (!verdict || !verdict->accepted) state.SkipWithError("the checker refused the turn");
  }
  state.counters["frames"] = static_cast<double>(claim.frames);
}
BENCHMARK(BM_TurnInForkedChecker)->Arg(1)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  Fixture& f = fixture();
  if (f.turns.size() < 10) {
    std::fprintf(stderr, "the recorded match has fewer than ten turns\n");
    return 1;
  }
  std::printf("the recorded match: %zu turns, the last handing over at frame %lld (%s)\n", f.turns.size(),
              f.turns.back().frames, f.turns.back().lines.back().c_str());
  pool.emplace(1, f.resources, f.folder / "pool", server::VerifierLimits{});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  pool.reset();
  std::filesystem::remove_all(f.folder);
  return 0;
}
