// What deciding whether a frame changed costs: the look of the real play
// scene taken (every value the drawing reads), against one headless frame
// of the same match, in alternation so both see the same machine. A window
// pays the look every frame; it saves the drawing of every unchanged one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/PictureLook.h"
#include "engine/Runtime.h"
#include "game/model/ModelControl.h"
#include "game/player/AutoPlayer.h"
#include "game/scenes/PlayScene.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

void BM_PictureLook(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-look";
  game::ModelControl::ResetToStartValues();
  engine::RuntimeConfig config;
  config.folders = {folder / "data", folder / "cache"};
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  engine::Runtime runtime(config);
  runtime.scenes().add("Play", [](engine::World& world) {
    game::ModelControl::LoadDataLevel();
    game::buildPlayScene(world);
  });
  game::AutoPlayer player(0.9f, 3);
  runtime.setInputFeeder([&player](engine::Input& input) { player.feed(input); });
  runtime.start();
  headless::HeadlessBackend backend;
  using Clock = std::chrono::steady_clock;
  engine::PictureLook look;
  double looks = 0;
  double frames = 0;
  for (auto _ : state) {
    const Clock::time_point begin = Clock::now();
    backend.step(runtime);
    const Clock::time_point stepped = Clock::now();
    look.take(runtime.world());
    const Clock::time_point taken = Clock::now();
    frames += std::chrono::duration<double>(stepped - begin).count();
    looks += std::chrono::duration<double>(taken - stepped).count();
    state.SetIterationTime(std::chrono::duration<double>(taken - stepped).count());
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["look_us"] = looks / runs * 1e6;
  state.counters["frame_us"] = frames / runs * 1e6;
  state.counters["look_per_frame"] = looks / frames;
}
BENCHMARK(BM_PictureLook)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
