// Wall time of every frame of the real play scene through a whole match the
// player model plays (zooms on the opponent's drinks and the win screen
// included), in a window, against a bare SDL2 loop that replays the very
// same draw calls from copies of the textures, made before the frame is
// timed. Each game frame is followed at once by its replay, so a drift of
// the shared machine's speed moves both alike. Goal: our p99 at most 1.3
// times the replay's, and no frame over 33 ms. The play scene's first frame,
// which makes the scene's textures, is reported apart (enter_ms).
//
// Arguments: viewport width (9:16), and 1 for the accelerated renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>
#include <vector>

#include "BenchWindow.h"
#include "RealMatch.h"
#include "platform/sdl/FrameDrawer.h"

namespace {

constexpr std::uint64_t kFrameLimit = 60 * 600;
constexpr int kWinScreenFrames = 120;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// A texture's pixels, read back through a render target.
SDL_Surface* readTexture(SDL_Renderer* renderer, SDL_Texture* texture) {
  int width = 0;
  int height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch);
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
  return pixels;
}

// The bare loop's copies of the game's textures, made as a texture first
// shows up in the game's frame, before that frame is replayed.
class ReplayTextures {
 public:
  explicit ReplayTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ReplayTextures() {
    for (SDL_Texture* texture : copies_) SDL_DestroyTexture(texture);
  }
  ReplayTextures(const ReplayTextures&) = delete;
  ReplayTextures& operator=(const ReplayTextures&) = delete;

  // The copy of the game's `texture`; null for a fill.
  SDL_Texture* copyOf(SDL_Texture* texture) {
    if (texture == nullptr) return nullptr;
    int width = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, nullptr);
    auto [at, fresh] = known_.try_emplace({texture, width}, copies_.size());
    if (fresh) {
      SDL_Surface* pixels = readTexture(renderer_, texture);
      SDL_Texture* copy = SDL_CreateTextureFromSurface(renderer_, pixels);
      SDL_FreeSurface(pixels);
      SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
      copies_.push_back(copy);
    }
    return copies_[at->second];
  }

 private:
  SDL_Renderer* renderer_;
  std::vector<SDL_Texture*> copies_;
  std::map<std::pair<SDL_Texture*, int>, std::size_t> known_;  // by texture and width: a freed one's address comes back
};

// The game's frame again from the copies, presented; its milliseconds.
double replayFrame(SDL_Renderer* renderer, const std::vector<std::pair<SDL_Texture*, sdl::DrawCall>>& frame) {
  const auto start = Clock::now();
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (const auto& [texture, call] : frame) {
    if (texture == nullptr) {
      SDL_SetRenderDrawBlendMode(renderer, call.blend);
      SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
      SDL_RenderFillRectF(renderer, &call.destination);
      continue;
    }
    SDL_SetTextureBlendMode(texture, call.blend);
    SDL_SetTextureColorMod(texture, call.color.r, call.color.g, call.color.b);
    SDL_SetTextureAlphaMod(texture, call.color.a);
    const SDL_Rect* source = call.source.w > 0 ? &call.source : nullptr;
    if (call.angle == 0 && call.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer, texture, source, &call.destination);
    else
      SDL_RenderCopyExF(renderer, texture, source, &call.destination, call.angle, nullptr, call.flip);
  }
  SDL_RenderPresent(renderer);
  return millisecondsSince(start);
}

void report(benchmark::State& state, const char* name, const std::vector<double>& times) {
  state.counters[std::string(name) + "_p50_ms"] = percentile(times, 0.5);
  state.counters[std::string(name) + "_p99_ms"] = percentile(times, 0.99);
  state.counters[std::string(name) + "_worst_ms"] = percentile(times, 1);
}

void BM_PlayFrames(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const engine::Size viewport{width, width * 16 / 9};
  for (auto _ : state) {
    bench::Window window(viewport, state.range(1) != 0);
    if (window.renderer == nullptr) {
      state.SkipWithError(SDL_GetError());
      return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(window.renderer, &info);
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + info.name);

    ReplayTextures copies(window.renderer);
    std::vector<double> ours;
    std::vector<double> replayed;
    double enter = 0;
    std::size_t peakBytes = 0;
    std::uint64_t late = 0;
    {
      bench::RealMatch match(viewport, 0.9f);
      sdl::FrameDrawer drawer(window.renderer);
      const sdl::LetterboxViewport letterbox(viewport);
      std::vector<sdl::DrawCall> calls;
      drawer.setDrawLog(&calls);
      match.runtime().setDrawPass([&] { drawer.draw(match.runtime().world(), letterbox); });
      bool entered = false;
      int afterEnd = 0;
      for (std::uint64_t frame = 0; frame < kFrameLimit && afterEnd < kWinScreenFrames; ++frame) {
        calls.clear();
        const bool playing = match.inPlay();  // the switch comes at the end of a frame
        const auto start = Clock::now();
        match.step();
        SDL_RenderPresent(window.renderer);
        const double took = millisecondsSince(start);
        if (!playing) continue;
        if (!entered) {
          entered = true;
          enter = took;
          late = drawer.sprites().lateRasters();
        } else {
          ours.push_back(took);
          // The same frame from the bare loop at once, so both see the
          // machine as it is now.
          std::vector<std::pair<SDL_Texture*, sdl::DrawCall>> frameCalls;
          frameCalls.reserve(calls.size());
          for (const sdl::DrawCall& call : calls) frameCalls.emplace_back(copies.copyOf(call.texture), call);
          replayed.push_back(replayFrame(window.renderer, frameCalls));
        }
        peakBytes = std::max(peakBytes, drawer.sprites().bytes());
        if (match.ended()) ++afterEnd;
      }
      late = drawer.sprites().lateRasters() - late;
      match.runtime().setDrawPass({});
    }
    report(state, "ours", ours);
    report(state, "replay", replayed);
    state.counters["p99_ratio"] = percentile(ours, 0.99) / std::max(percentile(replayed, 0.99), 1e-9);
    state.counters["over_33ms"] =
        static_cast<double>(std::count_if(ours.begin(), ours.end(), [](double t) { return t > 33; }));
    state.counters["enter_ms"] = enter;
    state.counters["frames"] = static_cast<double>(ours.size());
    state.counters["late_rasters"] = static_cast<double>(late);
    state.counters["picture_MiB"] = static_cast<double>(peakBytes) / (1 << 20);
  }
}
BENCHMARK(BM_PlayFrames)
    ->ArgsProduct({{540, 1080}, {0, 1}})
    ->ArgNames({"width", "accelerated"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
