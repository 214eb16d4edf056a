/*
 * Turns a text and its style into a texture, making it on the first request and finding it by key
 * afterwards. A lookup packs the style into one number, pairs it with the text and stamps the
 * entry with the draw that asked; on a miss the letters are rendered, laid over a dark outline if
 * the style has one, and stored. Outline and alignment are set on the font itself, so each
 * rendering sets or restores them.
 */
#include "platform/sdl/TextTextures.h"

#include <algorithm>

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

// The largest value the five outline bits of pack() hold: 31 << 3 is 248, just below blue at bit
// 8. A larger limit would spill into the colour.
constexpr int kMostOutlinePixels = 31;
constexpr SDL_Color kOutlineInk{26, 33, 48, 255};

// The letters in ink grown by `pixels`, with `letters` laid over them; the
// letters' surface is taken.
SDL_Surface* outlined(TTF_Font* font, const std::string& text, SDL_Surface* letters, int pixels) {
  // Clamped as in pack(), so widths 31 and 40 share one key and one picture.
  pixels = std::min(pixels, kMostOutlinePixels);
  TTF_SetFontOutline(font, pixels);
  SDL_Surface* ink = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kOutlineInk, 0);
  // Put back because the next letters rendered with this font must come out plain.
  TTF_SetFontOutline(font, 0);
  // Without the ink the text is still shown, only without its outline.
  if (ink == nullptr) return letters;
  // The ink is wider by `pixels` on every side, so with 3 the letters start at (3, 3).
  SDL_Rect at{pixels, pixels, letters->w, letters->h};
  SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(letters, nullptr, ink, &at);
  SDL_FreeSurface(letters);
  return ink;
}

}  // namespace

// From the top: pixel size from bit 34, face in 32 and 33, red, green and blue from 24, 16 and 8,
// outline from 3, alignment in 1 and 2. Alpha is left out, so a fading text keeps its key.
std::uint64_t TextTextures::pack(const TextStyle& style) {
  const SDL_Color c = style.color;
  const auto outline = static_cast<std::uint64_t>(std::clamp(style.outlinePixels, 0, kMostOutlinePixels));
  return static_cast<std::uint64_t>(style.pixelSize) << 34 | static_cast<std::uint64_t>(style.face) << 32 |
         static_cast<std::uint64_t>(c.r) << 24 | static_cast<std::uint64_t>(c.g) << 16 |
         static_cast<std::uint64_t>(c.b) << 8 | outline << 3 | static_cast<std::uint64_t>(style.alignment) << 1;
}

SDL_Texture* TextTextures::render(std::string_view text, const TextStyle& style, engine::Size& size) {
  TTF_Font* font = fonts_.font(style.face, style.pixelSize);
  if (font == nullptr) return nullptr;
  TTF_SetFontWrappedAlign(font, wrappedAlign(style.alignment));
  // A view need not end in a null character, which SDL_ttf relies on.
  const std::string terminated(text);
  const SDL_Color opaque{style.color.r, style.color.g, style.color.b, 255};
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, terminated.c_str(), opaque, 0);
  if (surface != nullptr && style.outlinePixels > 0) surface = outlined(font, terminated, surface, style.outlinePixels);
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

bool TextTextures::held(std::string_view text, const TextStyle& style, std::uint64_t draw) {
  return text.empty() || style.pixelSize <= 0 || textures_.find({text, pack(style)}, draw) != nullptr;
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
  // The pointer holds until the entry is swept: the map does not move its entries when it grows.
  return entry->texture != nullptr ? entry : nullptr;
}

}  // namespace sdl
