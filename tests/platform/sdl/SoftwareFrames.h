// A FrameDrawer on an offscreen software renderer, with every draw's calls
// logged, for tests that look at what a frame sends to the renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/World.h"
#include "platform/sdl/FrameDrawer.h"

namespace testing_support {

class SoftwareFrames {
 public:
  explicit SoftwareFrames(engine::Size size)
      : viewport_(size),
        surface_(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_XRGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        drawer_(std::make_unique<sdl::FrameDrawer>(renderer_)) {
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
  const sdl::FrameDrawer& drawer() const { return *drawer_; }

 private:
  sdl::LetterboxViewport viewport_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<sdl::FrameDrawer> drawer_;
  std::vector<sdl::DrawCall> calls_;
};

}  // namespace testing_support
