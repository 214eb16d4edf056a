// Sprite pictures as textures of one renderer, cached by file. An SVG is
// rasterised near the size it is drawn at, in steps of a quarter octave, so
// a resized window or a camera zoom re-rasterises a few times rather than
// every frame; a PNG is used as it is. A picture that cannot be read is
// logged once and draws nothing, at any size.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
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
  void clear() { textures_.clear(); }
  std::size_t size() const { return textures_.size(); }

  // The raster scale step for drawing a picture of natural size `natural`
  // at `drawn` pixels: the raster is natural x 2^(step / 4).
  static int scaleStep(engine::Size natural, engine::Vec2 drawn);

 private:
  struct Key {
    std::string file;
    int step;  // kAsIs for pictures that are not rasterised
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const {
      return std::hash<std::string>()(key.file) ^ (static_cast<std::size_t>(key.step) * 0x9e3779b97f4a7c15ull);
    }
  };
  static constexpr int kAsIs = -1000;

  SDL_Surface* load(const engine::Sprite& sprite, int step) const;

  SDL_Renderer* renderer_;
  TextureTable<Key, KeyHash> textures_;
  std::unordered_set<std::string> unreadable_;  // files already reported
};

}  // namespace sdl
