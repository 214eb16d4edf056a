// The longest present-to-present gap while the real game enters the play
// scene, in a window, for the first match of a session and for a second
// one after going back to the menu, with the pictures rasterised in each
// (entry_rasters). Frames run back to back, so a gap is what one frame
// costs. Goal: no gap over 33 ms, and no rasterisation in the second entry.
//
// Argument: viewport width (9:16). Without a display it runs on SDL's
// offscreen video driver, whose accelerated renderer is Mesa's OpenGL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "BenchWindow.h"
#include "RealMatch.h"
#include "game/ui/Loading.h"
#include "platform/sdl/FrameDrawer.h"

namespace {

constexpr std::uint64_t kFrameLimit = 60 * 60;
constexpr int kSettleFrames = 60;  // after the play scene's first frame

using Clock = std::chrono::steady_clock;

// Steps and presents until `reached` holds, then kSettleFrames more; the
// longest gap between two presents, in milliseconds.
double longestGap(bench::RealMatch& match, SDL_Renderer* renderer, const std::function<bool()>& reached) {
  double longest = 0;
  Clock::time_point last = Clock::now();
  int settled = 0;
  for (std::uint64_t frame = 0; frame < kFrameLimit && settled < kSettleFrames; ++frame) {
    match.step();
    SDL_RenderPresent(renderer);
    const Clock::time_point now = Clock::now();
    longest = std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    if (reached()) ++settled;
  }
  return longest;
}

void BM_SceneEntry(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const engine::Size viewport{width, width * 16 / 9};
  for (auto _ : state) {
    bench::Window window(viewport, true);
    if (window.renderer == nullptr) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    bench::RealMatch match(viewport, 0.9f);
    sdl::FrameDrawer drawer(window.renderer, sdl::FrameDrawer::Pace::OnTime);
    const sdl::LetterboxViewport letterbox(viewport);
    match.runtime().setDrawPass([&] { drawer.draw(match.runtime().world(), letterbox); });
    const auto inPlay = [&] { return match.inPlay(); };
    const auto inMenu = [&] { return match.runtime().scenes().activeSceneName() == "Menu"; };

    match.step();  // the game's first frame, the loading scene's, waits for its pictures
    SDL_RenderPresent(window.renderer);
    std::uint64_t rasters = drawer.sprites().rasters();
    state.counters["first_gap_ms"] = longestGap(match, window.renderer, inPlay);
    state.counters["first_rasters"] = static_cast<double>(drawer.sprites().rasters() - rasters);
    game::Loading::SwitchScene(game::Scene::MainMenu);
    longestGap(match, window.renderer, inMenu);
    rasters = drawer.sprites().rasters();
    game::Loading::StartMatch();
    state.counters["second_gap_ms"] = longestGap(match, window.renderer, inPlay);
    state.counters["second_rasters"] = static_cast<double>(drawer.sprites().rasters() - rasters);
    state.counters["held_frames"] = static_cast<double>(drawer.heldDraws());
    match.runtime().setDrawPass({});
  }
}
BENCHMARK(BM_SceneEntry)->Arg(540)->Arg(1080)->ArgName("width")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
