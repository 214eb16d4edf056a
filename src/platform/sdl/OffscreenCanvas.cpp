/*
 * Draws frames into a memory surface through a software renderer and reads them back as images.
 * draw() makes the surface, renderer and drawer through ready(); the read calls make nothing and
 * return no image until a renderer exists.
 */
#include "platform/sdl/OffscreenCanvas.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/ScreenReader.h"

namespace sdl {

OffscreenCanvas::~OffscreenCanvas() {
  drawer_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it goes first.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool OffscreenCanvas::ready() {
  // The drawer is made last, so its presence means that everything is ready. A failure is
  // remembered and not tried again.
  if (drawer_ || failed_) return !failed_;
  const engine::Size size = viewport_.target();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_XRGB8888);
  if (surface_ != nullptr) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Covers both failures: without a surface the renderer was never made and is still null.
  if (renderer_ == nullptr) {
    engine::Log::write(std::string("offscreen drawing is not available: ") + SDL_GetError());
    failed_ = true;
    return false;
  }
  drawer_ = std::make_unique<FrameDrawer>(renderer_);
  return true;
}

bool OffscreenCanvas::draw(const engine::World& world) {
  if (!ready()) return false;
  drawer_->draw(world, viewport_);
  return true;
}

std::optional<engine::RgbImage> OffscreenCanvas::read() const {
  if (renderer_ == nullptr) return std::nullopt;
  return readPixels(renderer_, viewport_.rect());
}

std::optional<engine::RgbImage> OffscreenCanvas::readSurface() const {
  if (renderer_ == nullptr) return std::nullopt;
  const engine::Size size = viewport_.target();
  return readPixels(renderer_, {0, 0, size.width, size.height});
}

std::optional<engine::RgbImage> OffscreenCanvas::capture() {
  // Draws the runtime's current world first, so the picture does not depend on an earlier draw().
  if (!draw(engine::Runtime::current().world())) return std::nullopt;
  return read();
}

bool OffscreenCanvas::writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
  // The qualified name is needed: a plain writePng would find this method and call itself without
  // end.
  return sdl::writePng(image, file);
}

}  // namespace sdl
