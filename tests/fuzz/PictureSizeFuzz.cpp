// Picture files are content: any bytes give a picture with a size or a
// ResourceError. Input that starts like a PNG is read as one, the rest as
// an SVG. Through a link it reads as the file; what is no regular file is
// refused. An SVG the reader lets through goes on to the rasteriser, which
// must read it without a leak or a fault (the sanitizers watch it): the
// reader is there to refuse what the rasteriser would misread.
#include <SDL_image.h>

#include <cstring>
#include <optional>

#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "fuzz/FuzzSupport.h"

namespace {

std::optional<engine::Size> pictureSize(const std::filesystem::path& file) {
  try {
    const auto sprite = engine::Sprite::fromFile(file);
    fuzzing::require(sprite->naturalSize.width > 0 && sprite->naturalSize.height > 0, "a picture has a size");
    return sprite->naturalSize;
  } catch (const engine::ResourceError&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool png = size >= 4 && std::memcmp(data + 1, "PNG", 3) == 0;
  const fuzzing::InputPaths paths = fuzzing::inputPaths(data, size, png ? "picture.png" : "picture.svg");
  for (const std::filesystem::path& other : paths.notRegular)
    fuzzing::require(!pictureSize(other), "what is no regular file is refused");
  fuzzing::require(pictureSize(paths.file) == pictureSize(paths.link), "a link reads as its file");
  if (!png && pictureSize(paths.file)) {
    // Small, so that rasterising costs the run little.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_FreeSurface(IMG_LoadSizedSVG_RW(stream, 16, 16));
    SDL_RWclose(stream);
  }
  return 0;
}
