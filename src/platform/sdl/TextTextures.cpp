#include "platform/sdl/TextTextures.h"

#include "engine/Log.h"

namespace sdl {
namespace {

int wrappedAlign(engine::TextAlignment alignment) {
  switch (alignment) {
    case engine::TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case engine::TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::TextAlignment::Center: break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

SDL_Texture* TextTextures::render(const Key& key, engine::Size& size) {
  TTF_Font* font = fonts_.font(key.bold, key.pixelSize);
  if (font == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(font, wrappedAlign(key.alignment));
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
  if (surface == nullptr) {
    engine::Log::write("text \"" + key.text + "\" cannot be drawn: " + TTF_GetError());
    return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  size = {surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  }
  return texture;
}

const TextureEntry* TextTextures::texture(const std::string& text, int pixelSize, bool bold,
                                          engine::TextAlignment alignment, std::uint64_t draw) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  Key key{text, pixelSize, bold, alignment};
  const TextureEntry* entry = textures_.find(key, draw);
  if (entry == nullptr) {
    engine::Size size;
    SDL_Texture* texture = render(key, size);
    entry = &textures_.insert(key, texture, size, draw);
  }
  return entry->texture != nullptr ? entry : nullptr;
}

}  // namespace sdl
