// Sprite pictures as textures of one renderer, cached by file. An SVG is
// rasterised near the size it is drawn at, in steps of a quarter octave, so
// a resized window or a camera zoom re-rasterises a few times rather than
// every frame; a PNG is used as it is. A picture that cannot be read is
// logged once and draws nothing, at any size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "engine/Sprite.h"
#include "platform/sdl/TextureTable.h"

namespace sdl {

class SpriteTextures {
 public:
  static constexpr int kLargestSide = 4096;  // pixels of one raster

  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture for drawing `sprite` `drawnPixels` large, or null.
  const TextureEntry* texture(const engine::Sprite& sprite, engine::Vec2 drawnPixels, std::uint64_t draw);
  void sweep(std::uint64_t oldest) { textures_.sweep(oldest); }
  std::size_t size() const { return textures_.size(); }

  // The raster scale step for drawing a picture of natural size `natural`
  // at `drawn` pixels: the raster is natural x 2^(step / 4).
  static int scaleStep(engine::Size natural, engine::Vec2 drawn);

 private:
  static constexpr int kAsIs = -1000;  // the step of pictures used as they are

  struct KeyView {
    std::string_view file;
    int step;
    std::size_t hash() const {
      return std::hash<std::string_view>()(file) ^ (static_cast<std::size_t>(step) * 0x9e3779b97f4a7c15ull);
    }
    friend bool operator==(KeyView, KeyView) = default;
  };
  struct Key {
    std::string file;
    int step;
    KeyView view() const { return {file, step}; }
  };

  SDL_Surface* load(const engine::Sprite& sprite, int step) const;

  SDL_Renderer* renderer_;
  TextureTable<Key> textures_;
  std::unordered_set<std::string> unreadable_;  // files already reported
};

}  // namespace sdl
