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

std::uint64_t TextTextures::pack(const TextStyle& style) {
  const SDL_Color c = style.color;
  return static_cast<std::uint64_t>(style.pixelSize) << 32 | static_cast<std::uint64_t>(c.r) << 24 |
         static_cast<std::uint64_t>(c.g) << 16 | static_cast<std::uint64_t>(c.b) << 8 |
         static_cast<std::uint64_t>(style.alignment) << 1 | (style.bold ? 1 : 0);
}

SDL_Texture* TextTextures::render(std::string_view text, const TextStyle& style, engine::Size& size) {
  TTF_Font* font = fonts_.font(style.bold, style.pixelSize);
  if (font == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(font, wrappedAlign(style.alignment));
  const std::string terminated(text);
  const SDL_Color opaque{style.color.r, style.color.g, style.color.b, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), opaque, 0);
  if (surface == nullptr) {
    engine::Log::write("text \"" + terminated + "\" cannot be drawn: " + TTF_GetError());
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

const TextureEntry* TextTextures::texture(std::string_view text, const TextStyle& style, std::uint64_t draw) {
  if (text.empty() || style.pixelSize <= 0) return nullptr;
  const KeyView key{text, pack(style)};
  const TextureEntry* entry = textures_.find(key, draw);
  if (entry == nullptr) {
    engine::Size size;
    SDL_Texture* texture = render(text, style, size);
    entry = &textures_.insert({std::string(text), key.style}, {texture, size, draw});
  }
  return entry->texture != nullptr ? entry : nullptr;
}

}  // namespace sdl
