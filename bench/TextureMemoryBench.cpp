// Picture texture memory of each scene of the real game, as counters in
// MiB: the menu, the play scene at its start and after the zoom on the
// opponent's drink, and the win and lose screens, by viewport width (9:16).
// Goal: at most 64 MiB at 1080 x 1920 in any scene, and bounded at 2160.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <functional>
#include <string>

#include "RealMatch.h"
#include "engine/Camera.h"
#include "platform/sdl/FrameDrawer.h"

namespace {

constexpr std::uint64_t kFrameLimit = 60 * 600;
constexpr int kSettleFrames = 30;

class SoftwareDrawer {
 public:
  explicit SoftwareDrawer(engine::Size size)
      : viewport_(size),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_XRGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        drawer_(std::make_unique<sdl::FrameDrawer>(renderer_)) {}
  ~SoftwareDrawer() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareDrawer(const SoftwareDrawer&) = delete;
  SoftwareDrawer& operator=(const SoftwareDrawer&) = delete;

  // Draws a frame; the picture MiB held after it.
  double draw(const engine::World& world) {
    drawer_->draw(world, viewport_);
    return static_cast<double>(drawer_->sprites().bytes()) / (1 << 20);
  }

 private:
  sdl::LetterboxViewport viewport_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<sdl::FrameDrawer> drawer_;
};

// Steps `match` until `reached` holds, then kSettleFrames more.
void stepUntil(bench::RealMatch& match, const std::function<bool()>& reached) {
  for (std::uint64_t frame = 0; frame < kFrameLimit && !reached(); ++frame) match.step();
  for (int i = 0; i < kSettleFrames; ++i) match.step();
}

void BM_SceneTextureMemory(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const engine::Size viewport{width, width * 16 / 9};
  for (auto _ : state) {
    {
      bench::RealMatch game(viewport, 0.9f, bench::RealMatch::Start::Menu);
      SoftwareDrawer drawer(viewport);
      stepUntil(game, [&] { return game.runtime().scenes().activeSceneName() == "Menu"; });
      state.counters["menu_MiB"] = drawer.draw(game.runtime().world());
    }
    {
      bench::RealMatch match(viewport, 0.9f);
      SoftwareDrawer drawer(viewport);
      stepUntil(match, [&] { return match.inPlay(); });
      state.counters["play_MiB"] = drawer.draw(match.runtime().world());
      stepUntil(match, [] {
        const engine::Camera* camera = engine::Camera::main();
        return camera != nullptr && camera->fieldOfView <= 40;
      });
      state.counters["zoomed_MiB"] = drawer.draw(match.runtime().world());
      stepUntil(match, [&] { return match.ended(); });
      state.counters["win_MiB"] = drawer.draw(match.runtime().world());
      if (!match.won()) state.SkipWithError("the skilled match was not won");
    }
    {
      bench::RealMatch match(viewport, 0, bench::RealMatch::Start::AimBars);
      SoftwareDrawer drawer(viewport);
      stepUntil(match, [&] { return match.inPlay(); });
      drawer.draw(match.runtime().world());
      stepUntil(match, [&] { return match.ended(); });
      state.counters["lose_MiB"] = drawer.draw(match.runtime().world());
      if (match.won()) state.SkipWithError("the unskilled match was won");
    }
  }
}
BENCHMARK(BM_SceneTextureMemory)->Arg(540)->Arg(1080)->Arg(2160)->ArgName("width")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
