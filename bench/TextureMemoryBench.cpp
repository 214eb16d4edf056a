// Picture texture memory of each scene of the real game, as counters in
// MiB: the menu, the play scene at its start and after the zoom on the
// opponent's drink, and the win and lose screens, by viewport width (9:16):
// what the scene's rasters take, and that against the floor (x_floor), the
// same pictures each once at the largest it is drawn, at rest or in the
// close-up (with the same caps of RasterSize). held_MiB is every raster
// kept across the scenes. Goal: at most 1.1 times the floor.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "RealMatch.h"
#include "engine/Camera.h"
#include "engine/Scene.h"
#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/OverlayPass.h"
#include "platform/sdl/RasterSize.h"
#include "platform/sdl/ScenePictures.h"
#include "platform/sdl/WorldPass.h"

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

  // Draws a frame and reports the scene's picture memory as `scene`_MiB and
  // `scene`_x_floor.
  void draw(const engine::World& world, benchmark::State& state, const std::string& scene) {
    drawer_->draw(world, viewport_);
    const double wanted = static_cast<double>(drawer_->sprites().wantedBytes());
    state.counters[scene + "_MiB"] = wanted / (1 << 20);
    state.counters[scene + "_x_floor"] = wanted / floorBytes(world);
    state.counters["held_MiB"] = static_cast<double>(drawer_->sprites().bytes()) / (1 << 20);
  }

 private:
  double floorBytes(const engine::World& world) {
    sdl::WorldPass worldPass;
    sdl::OverlayPass overlayPass;
    const engine::Size size = viewport_.size();
    std::map<std::string, engine::Size> largest;
    for (const sdl::PictureNeed& need : sdl::scenePictures(world, size, worldPass, overlayPass)) {
      const engine::Size raster = sdl::rasterSize(need.sprite->naturalSize, need.largest, size);
      engine::Size& picture = largest.try_emplace(need.sprite->file.string(), engine::Size{0, 0}).first->second;
      picture = {std::max(picture.width, raster.width), std::max(picture.height, raster.height)};
    }
    double bytes = 0;
    for (const auto& [file, raster] : largest) bytes += 4.0 * raster.width * raster.height;
    return bytes;
  }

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
      drawer.draw(game.runtime().world(), state, "menu");
    }
    {
      bench::RealMatch match(viewport, 0.9f);
      SoftwareDrawer drawer(viewport);
      stepUntil(match, [&] { return match.inPlay(); });
      drawer.draw(match.runtime().world(), state, "play");
      stepUntil(match, [] {
        const engine::Camera* camera = engine::Camera::main();
        return camera != nullptr && camera->fieldOfView <= 40;
      });
      drawer.draw(match.runtime().world(), state, "zoomed");
      stepUntil(match, [&] { return match.ended(); });
      drawer.draw(match.runtime().world(), state, "win");
      if (!match.won()) state.SkipWithError("the skilled match was not won");
    }
    {
      bench::RealMatch match(viewport, 0, bench::RealMatch::Start::AimBars);
      SoftwareDrawer drawer(viewport);
      stepUntil(match, [&] { return match.inPlay(); });
      drawer.draw(match.runtime().world(), state, "lose_play");
      stepUntil(match, [&] { return match.ended(); });
      drawer.draw(match.runtime().world(), state, "lose");
      if (match.won()) state.SkipWithError("the unskilled match was won");
    }
  }
}
BENCHMARK(BM_SceneTextureMemory)
    ->Arg(540)
    ->Arg(1080)
    ->Arg(2160)
    ->ArgName("width")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
