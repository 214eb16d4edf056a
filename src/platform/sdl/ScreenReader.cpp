/*
 * Copies a rectangle of the renderer's current target into an image of three bytes a pixel, with
 * no padding between rows.
 */
#include "platform/sdl/ScreenReader.h"

#include <string>

#include "engine/Log.h"

namespace sdl {

std::optional<engine::RgbImage> readPixels(SDL_Renderer* renderer, const PixelRect& area) {
  // An empty area gives nothing, without a log line; a negative side would become a huge buffer
  // size in the casts below.
  if (area.width <= 0 || area.height <= 0) return std::nullopt;
  engine::RgbImage image{{area.width, area.height},
                         std::vector<std::uint8_t>(static_cast<std::size_t>(area.width) *
                                                   static_cast<std::size_t>(area.height) * 3)};
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, image.bytes.data(), area.width * 3) != 0) {
    engine::Log::write(std::string("screen capture failed: ") + SDL_GetError());
    return std::nullopt;
  }
  return image;
}

}  // namespace sdl
