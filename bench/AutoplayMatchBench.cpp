// A whole match, headless, with the player model on the aim bars: the play
// scene built, set up and played to its end, as game seconds simulated per
// wall-clock second. The match is seeded, so every iteration plays the same one.
// Once in this process, and once as the game's own program run from its start
// to its exit, with the cost of a bare start (`--version`) shown beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Spawn.h"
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
    runtime.setInputFeeder([&player](engine::Input& input) { player.feed(input); });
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

// Wall seconds from starting the program to its exit; negative on a failure.
double runToExit(std::vector<std::string> arguments) {
  const int quiet = open("/dev/null", O_WRONLY);
  const auto started = std::chrono::steady_clock::now();
  const pid_t child = bench::spawnProgram(std::move(arguments), quiet);
  close(quiet);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The frame of the match's own `match end`, from the trace of one run past
// the clock; 0 when the trace holds none.
std::uint64_t matchEndFrame(std::vector<std::string> match, const std::filesystem::path& trace) {
  match.insert(match.end(), {"--frames", std::to_string(kFrameLimit), "--trace", trace.string()});
  if (runToExit(std::move(match)) < 0) return 0;
  std::ifstream lines(trace);
  std::uint64_t frame = 0;
  double gameTime = 0;
  std::string kind;
  std::string detail;
  while (lines >> frame >> gameTime >> kind && std::getline(lines, detail))
    if (kind == "match" && detail.starts_with(" end ")) return frame;
  return 0;
}

// {skill in hundredths}: the two matches above, each run to the frame of
// its own end.
void BM_AutoplayedMatchProcess(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-match-process";
  const std::string skill = std::to_string(static_cast<double>(state.range(0)) / 100.0);
  std::vector<std::string> match{CUPTOSS_PROGRAM, "--headless",
                                 "--play",        "Easy:1",
                                 "--control",     "bars",
                                 "--autoplay",    skill,
                                 "--seed",        std::to_string(kSeed),
                                 "--data-dir",    (folder / "data").string(),
                                 "--cache-dir",   (folder / "cache").string()};
  std::filesystem::create_directories(folder);
  const std::uint64_t frames = matchEndFrame(match, folder / "trace.txt");
  if (frames == 0) {
    state.SkipWithError("the match did not end");
    return;
  }
  match.insert(match.end(), {"--frames", std::to_string(frames)});
  double whole = 0;
  double bareStart = 0;
  for (auto _ : state) {
    const double one = runToExit(match);
    const double start = runToExit({CUPTOSS_PROGRAM, "--version"});
    if (one < 0 || start < 0) {
      state.SkipWithError("the program failed");
      break;
    }
    whole += one;
    bareStart += start;
    state.SetIterationTime(one);
  }
  const auto runs = static_cast<double>(state.iterations());
  const double gameSeconds = static_cast<double>(frames) / 60.0;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["game_s_per_wall_s"] = gameSeconds * runs / whole;
  state.counters["less_start"] = gameSeconds * runs / (whole - bareStart);
  state.counters["start_ms"] = bareStart / runs * 1000;
}
BENCHMARK(BM_AutoplayedMatchProcess)->Arg(95)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
