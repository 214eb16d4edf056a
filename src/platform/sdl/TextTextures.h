// Texts as textures of one renderer, rendered once per text and style. The
// colour is rendered in (a tinted copy costs the software renderer several
// times a plain one); only the alpha is applied when drawn, so a fade costs
// nothing. Lines break only at the text's own newlines.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/TextLabel.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextureTable.h"

namespace sdl {

struct TextStyle {
  int pixelSize = 0;
  engine::TextFace face = engine::TextFace::Regular;
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  SDL_Color color{255, 255, 255, 255};  // its alpha is not used
  int outlinePixels = 0;                // of dark ink around the letters
};

class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture of `text` in `style`, or null (nothing to draw).
  const TextureEntry* texture(std::string_view text, const TextStyle& style, std::uint64_t draw);
  // Whether that texture is made, stamping it with `draw` when it is; a
  // text with nothing to draw needs none.
  bool held(std::string_view text, const TextStyle& style, std::uint64_t draw);
  void sweep(std::uint64_t oldest) { textures_.sweep(oldest); }
  std::size_t bytes() const { return textures_.bytes(); }

 private:
  struct KeyView {
    std::string_view text;
    std::uint64_t style;  // size, face, alignment and colour, packed
    std::size_t hash() const { return std::hash<std::string_view>()(text) ^ (style * 0x9e3779b97f4a7c15ull); }
    friend bool operator==(KeyView, KeyView) = default;
  };
  struct Key {
    std::string text;
    std::uint64_t style;
    KeyView view() const { return {text, style}; }
  };
  static std::uint64_t pack(const TextStyle& style);

  SDL_Texture* render(std::string_view text, const TextStyle& style, engine::Size& size);

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  TextureTable<Key> textures_;
};

}  // namespace sdl
