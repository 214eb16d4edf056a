// Wall time to build the menu and the play scene of the real game, headless,
// each into a fresh runtime: the scene's objects, components and the pictures,
// sounds and figures it loads, up to the point where its first frame could run.
// The counter files_read is the content files a build opens: the first build
// of the process reads them, every later one none.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/LoadedContent.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "game/model/ModelControl.h"
#include "game/scenes/GameScenes.h"

namespace {

// Positions in the game's scene list.
constexpr int kMenu = 1;
constexpr int kPlay = 2;

void BM_SceneBuild(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench-scene-build";
  std::filesystem::remove_all(folder);
  engine::RuntimeConfig config;
  config.folders = {folder / "data", folder / "cache"};
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  config.seed = 7;
  for (auto _ : state) {
    state.PauseTiming();
    auto runtime = std::make_unique<engine::Runtime>(config);
    game::ModelControl::ResetToStartValues();
    game::ModelControl::LoadDataLevel();
    game::registerScenes(runtime->scenes());
    const std::size_t readBefore = engine::LoadedContent::reads();
    state.ResumeTiming();
    runtime->scenes().loadNow(scene);
    state.PauseTiming();
    state.counters["files_read"] = static_cast<double>(engine::LoadedContent::reads() - readBefore);
    runtime.reset();
    state.ResumeTiming();
  }
  state.SetLabel(scene == kMenu ? "menu" : "play");
}
BENCHMARK(BM_SceneBuild)->Arg(kMenu)->Arg(kPlay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
