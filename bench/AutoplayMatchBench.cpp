// A whole match, headless, with the player model on the aim bars: the play
// scene built, set up and played to its end, as game seconds simulated per
// wall-clock second. The match is seeded, so every iteration plays the same one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "engine/World.h"
#include "game/model/ModelControl.h"
#include "game/player/AutoPlayer.h"
#include "game/scenes/PlayScene.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

constexpr std::uint64_t kSeed = 7;
constexpr std::uint64_t kFrameLimit = 60 * 600;  // past the 500 s clock

void buildAimBarMatch(engine::World& world) {
  game::ModelControl::LoadDataLevel();
  game::ModelControl::SetControlMode(2);
  game::buildPlayScene(world);
}

void BM_AutoplayedMatch(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-match";
  const auto difficulty = static_cast<game::DifficultyLevel>(state.range(0));
  const int level = static_cast<int>(state.range(1));
  const float skill = static_cast<float>(state.range(2)) / 100.0f;
  bool ended = false;
  engine::Trace::setSink([&ended](std::string_view kind, std::string_view detail) {
    if (kind == "match" && detail.starts_with("end")) ended = true;
  });
  double gameSeconds = 0;
  for (auto _ : state) {
    game::ModelControl::ResetToStartValues();
    game::ModelControl::difficultyLevel = difficulty;
    game::ModelControl::LevelRun = level;
    engine::RuntimeConfig config;
    config.folders = {folder / "data", folder / "cache"};
    config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
    config.seed = kSeed;
    engine::Runtime runtime(config);
    runtime.scenes().add("Play", buildAimBarMatch);
    headless::HeadlessBackend backend;
    game::AutoPlayer player(skill, kSeed);
    backend.setInputFeeder([&player](engine::Input& input) { player.feed(input); });
    ended = false;
    runtime.start();
    while (!ended && runtime.time().frame < kFrameLimit) backend.step(runtime);
    gameSeconds += runtime.time().time;
  }
  engine::Trace::setSink({});
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["match_game_s"] = gameSeconds / static_cast<double>(state.iterations());
}
// {difficulty, level, skill in hundredths}: a short win, a long loss.
BENCHMARK(BM_AutoplayedMatch)->Args({0, 1, 95})->Args({0, 1, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
