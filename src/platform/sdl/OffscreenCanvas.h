// An offscreen surface drawn by SDL's software renderer: no display and no
// window. It draws frames through the same FrameDrawer as the window, so a
// snapshot shows what the window would. Made on the first draw; a failure
// to make it is logged and leaves nothing drawn.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/LetterboxViewport.h"
#include "platform/sdl/SdlModule.h"

namespace engine {
class World;
}

namespace sdl {

class OffscreenCanvas : public Canvas {
 public:
  // `surface` pixels; the 9:16 viewport is letterboxed inside.
  explicit OffscreenCanvas(engine::Size surface) : viewport_(surface) {}
  ~OffscreenCanvas() override;
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  const LetterboxViewport& viewport() const { return viewport_; }

  bool draw(const engine::World& world) override;
  std::optional<engine::RgbImage> read() const override;
  // The whole surface, margins included.
  std::optional<engine::RgbImage> readSurface() const;

  // Screen capture of a run that draws nothing on its own: draws the
  // loaded scenes now, then reads them.
  std::optional<engine::RgbImage> capture() override;
  bool writePng(const engine::RgbImage& image, const std::filesystem::path& file) override;

 private:
  bool ready();

  LetterboxViewport viewport_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<FrameDrawer> drawer_;
  bool failed_ = false;
};

}  // namespace sdl
