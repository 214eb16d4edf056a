#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/Log.h"

namespace sdl {

bool writePng(const engine::RgbImage& image, const std::filesystem::path& file) {
  const auto width = static_cast<std::size_t>(image.size.width);
  const auto height = static_cast<std::size_t>(image.size.height);
  if (width == 0 || height == 0 || image.bytes.size() != width * height * 3) {
    engine::Log::write("cannot write " + file.string() + ": the image is empty or malformed");
    return false;
  }
  // SDL only reads the pixels; its API takes them as writable.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.bytes.data()),
                                                            image.size.width, image.size.height, 24,
                                                            image.size.width * 3, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) {
    engine::Log::write("cannot write " + file.string() + ": " + SDL_GetError());
    return false;
  }
  std::filesystem::path partial = file;
  partial += ".partial";
  const bool saved = IMG_SavePNG(surface, partial.c_str()) == 0;
  const std::string why = saved ? "" : IMG_GetError();
  SDL_FreeSurface(surface);
  std::error_code error;
  if (saved) std::filesystem::rename(partial, file, error);
  if (!saved || error) {
    engine::Log::write("cannot write " + file.string() + ": " + (saved ? error.message() : why));
    std::filesystem::remove(partial, error);
    return false;
  }
  return true;
}

}  // namespace sdl
