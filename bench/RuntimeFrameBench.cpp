// The runtime's own cost for one frame: 300 objects, each with a per-frame
// component and a running sequence, and 50 live tweens. The components do
// almost nothing, so the figure is the runtime's share of a frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace {

class Busy : public engine::ComponentOf<Busy> {
 public:
  int updates = 0;
  int resumes = 0;

 protected:
  void onStart() override { startSequence(Loop()); }
  void onUpdate() override { ++updates; }

 private:
  engine::Sequence Loop() {
    while (true) {
      co_await engine::NextFrame{};
      ++resumes;
    }
  }
};

void buildScene(engine::World& world) {
  for (int i = 0; i < 300; ++i) {
    engine::SceneObject& object = world.createObject("busy");
    object.addComponent<Busy>();
    if (i < 50) engine::Runtime::current().tweens().moveLocal(object, {100, 0, 0}, 1e6f);
  }
}

void BM_RuntimeFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "cuptoss-bench";
  engine::RuntimeConfig config;
  config.folders = {folder / "data", folder / "cache"};
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  engine::Runtime runtime(config);
  runtime.scenes().add("Bench", buildScene);
  runtime.start();
  for (auto _ : state) {
    runtime.step(1.0f / 60.0f);
  }
  state.counters["objects"] = static_cast<double>(runtime.world().objectCount());
  state.counters["sequences"] = static_cast<double>(runtime.sequences().runningCount());
  state.counters["tweens"] = static_cast<double>(runtime.tweens().runningCount());
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
