// Sprite pictures as textures of one renderer, one raster per file, made
// when a scene is entered at a size that covers the largest it is drawn
// (see RasterSize) and scaled by the renderer from then on, so drawing a
// frame never rasterises. They live as long as the scene. A picture no
// scene walk found is rasterised when first drawn, at the size drawn. A
// picture that cannot be read is logged once and draws nothing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/Sprite.h"
#include "platform/sdl/PictureNeed.h"
#include "platform/sdl/TextureTable.h"

namespace sdl {

class SpriteTextures {
 public:
  static constexpr std::size_t kSceneBudget = std::size_t{64} << 20;  // bytes of one scene's prepared pictures

  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Makes the textures of `needs` and lets go of every other.
  void prepare(const std::vector<PictureNeed>& needs, engine::Size viewport);
  // The texture for drawing `sprite` `drawnPixels` large, or null.
  const TextureEntry* texture(const engine::Sprite& sprite, engine::Vec2 drawnPixels);

  std::size_t size() const { return textures_.size(); }
  std::size_t bytes() const { return textures_.bytes(); }
  // Pictures rasterised while drawing rather than when their scene began.
  std::uint64_t lateRasters() const { return lateRasters_; }

 private:
  struct KeyView {
    std::string_view file;
    std::size_t hash() const { return std::hash<std::string_view>()(file); }
    friend bool operator==(KeyView, KeyView) = default;
  };
  struct Key {
    std::string file;
    KeyView view() const { return {file}; }
  };
  struct Raster {
    const engine::Sprite* sprite;
    engine::Size size;
    SDL_Surface* surface = nullptr;
    std::string failure;  // why there is no surface
  };

  static void rasterise(Raster& raster);
  const TextureEntry* upload(const Raster& raster);

  SDL_Renderer* renderer_;
  engine::Size viewport_{1080, 1920};
  TextureTable<Key> textures_;
  std::unordered_set<std::string> unreadable_;  // files already reported
  std::uint64_t lateRasters_ = 0;
};

}  // namespace sdl
