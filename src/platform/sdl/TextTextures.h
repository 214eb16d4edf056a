// Texts as textures of one renderer: each (text, size, weight, alignment)
// is rendered once in white and tinted when drawn, so a change of colour or
// fade costs nothing. Lines break only at the text's own newlines.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/TextLabel.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextureTable.h"

namespace sdl {

class TextTextures {
 public:
  explicit TextTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture of `text` at `pixelSize`, or null (nothing to draw).
  const TextureEntry* texture(const std::string& text, int pixelSize, bool bold, engine::TextAlignment alignment,
                              std::uint64_t draw);
  void sweep(std::uint64_t oldest) { textures_.sweep(oldest); }
  void clear() { textures_.clear(); }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    bool bold;
    engine::TextAlignment alignment;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      const std::size_t style = static_cast<std::size_t>(key.pixelSize) * 8 + (key.bold ? 4 : 0) +
                                static_cast<std::size_t>(key.alignment);
      return std::hash<std::string>()(key.text) ^ (style * 0x9e3779b97f4a7c15ull);
    }
  };

  SDL_Texture* render(const Key& key, engine::Size& size);

  SDL_Renderer* renderer_;
  FontLibrary fonts_;
  TextureTable<Key, KeyHash> textures_;
};

}  // namespace sdl
