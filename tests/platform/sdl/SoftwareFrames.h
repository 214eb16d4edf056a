// A FrameDrawer on an offscreen software renderer, with every draw's calls
// logged, for tests that look at what a frame sends to the renderer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/World.h"
#include "platform/sdl/FrameDrawer.h"

namespace testing_support {

class SoftwareFrames {
 public:
  explicit SoftwareFrames(engine::Size size, sdl::FrameDrawer::Pace pace = sdl::FrameDrawer::Pace::Complete)
      : viewport_(size),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_XRGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        drawer_(std::make_unique<sdl::FrameDrawer>(renderer_, pace)) {
    drawer_->setDrawLog(&calls_);
  }
  ~SoftwareFrames() {
    drawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SoftwareFrames(const SoftwareFrames&) = delete;
  SoftwareFrames& operator=(const SoftwareFrames&) = delete;

  // The calls of this draw.
  const std::vector<sdl::DrawCall>& draw(const engine::World& world) {
    calls_.clear();
    drawer_->draw(world, viewport_);
    return calls_;
  }
  // As a window does in a frame it does not draw.
  void makeTextsAhead(const engine::World& world) { drawer_->makeTextsAhead(world, viewport_.size()); }
  const sdl::FrameDrawer& drawer() const { return *drawer_; }
  // Red, green and blue of a pixel of the last draw, from the top left.
  SDL_Color pixel(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, sizeof value);
    SDL_Color color{};
    SDL_GetRGB(value, surface_->format, &color.r, &color.g, &color.b);
    return color;
  }

 private:
  sdl::LetterboxViewport viewport_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<sdl::FrameDrawer> drawer_;
  std::vector<sdl::DrawCall> calls_;
};

}  // namespace testing_support
