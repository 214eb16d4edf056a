#include "platform/sdl/SpriteTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace sdl {

int SpriteTextures::scaleStep(engine::Size natural, engine::Vec2 drawn) {
  const float scale = std::max(std::abs(drawn.x) / static_cast<float>(std::max(natural.width, 1)),
                               std::abs(drawn.y) / static_cast<float>(std::max(natural.height, 1)));
  const float largest = static_cast<float>(kLargestSide) / static_cast<float>(std::max({natural.width, natural.height, 1}));
  const float bounded = std::clamp(scale, 1.0f / 64.0f, largest);
  return static_cast<int>(std::ceil(std::log2(bounded) * 4.0f - 1e-4f));
}

SDL_Surface* SpriteTextures::load(const engine::Sprite& sprite, int step) const {
  const std::string file = sprite.file.string();
  if (step == kAsIs) return IMG_Load(file.c_str());
  SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
  if (stream == nullptr) return nullptr;
  const double scale = std::exp2(step / 4.0);
  const int width = std::clamp(static_cast<int>(std::lround(sprite.naturalSize.width * scale)), 1, kLargestSide);
  const int height = std::clamp(static_cast<int>(std::lround(sprite.naturalSize.height * scale)), 1, kLargestSide);
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, width, height);
  SDL_RWclose(stream);
  return surface;
}

const TextureEntry* SpriteTextures::texture(const engine::Sprite& sprite, engine::Vec2 drawnPixels, std::uint64_t draw) {
  const std::string& file = sprite.file.native();
  const bool vector = file.ends_with(".svg");
  const KeyView key{file, vector ? scaleStep(sprite.naturalSize, drawnPixels) : kAsIs};
  if (const TextureEntry* entry = textures_.find(key, draw)) return entry;
  if (unreadable_.contains(file)) return nullptr;

  SDL_Surface* surface = load(sprite, key.step);
  SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
  if (texture == nullptr) {
    engine::Log::write("sprite " + file + " cannot be drawn: " + SDL_GetError());
    unreadable_.insert(file);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  const engine::Size size{surface->w, surface->h};
  SDL_FreeSurface(surface);
  return &textures_.insert({file, key.step}, texture, size, draw);
}

}  // namespace sdl
