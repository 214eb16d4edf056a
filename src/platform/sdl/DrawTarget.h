// What the passes of one frame draw into: a renderer, the viewport inside
// its target, and the texture caches. Passes speak viewport pixels with the
// origin at the bottom-left; this is the one place that turns them into
// SDL's top-left, y-down target pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/Vec.h"
#include "platform/sdl/DrawCall.h"
#include "platform/sdl/LetterboxViewport.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"

namespace sdl {

class DrawTarget {
 public:
  DrawTarget(SDL_Renderer* renderer, const PixelRect& viewport, SpriteTextures& sprites, TextTextures& texts,
             std::uint64_t draw, std::vector<DrawCall>* log = nullptr)
      : renderer_(renderer), viewport_(viewport), sprites_(sprites), texts_(texts), draw_(draw), log_(log) {}

  engine::Size viewportSize() const { return {viewport_.width, viewport_.height}; }
  SpriteTextures& sprites() const { return sprites_; }
  TextTextures& texts() const { return texts_; }
  std::uint64_t drawNumber() const { return draw_; }

  // A textured quad centred on `centre`, `size` pixels (a negative side
  // mirrors it), turned counter-clockwise by `rotation` degrees, tinted by
  // `color`. `source` is a part of the texture, the whole when null. A
  // turned or mirrored quad of several viewports' size is not drawn.
  void paint(const TextureEntry& texture, engine::Vec2 centre, engine::Vec2 size, float rotation, engine::Color color,
             const SDL_Rect* source = nullptr) const;
  // Whether `paint` with these would set every viewport pixel, whatever lay
  // beneath.
  bool hidesViewport(const TextureEntry& texture, engine::Vec2 centre, engine::Vec2 size, float rotation,
                     engine::Color color) const;
  // A plain rectangle between two corners.
  void fill(engine::Vec2 min, engine::Vec2 max, engine::Color color) const;

  // Filters a copy only where it is stretched or turned; SDL's own queue is
  // sent first when a texture's filter changes.
  static void chooseSampling(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source,
                             const SDL_FRect& destination, bool turned);
  // A colour channel of 0 to 1 as a byte.
  static Uint8 channel(float value);

 private:
  SDL_FRect placed(engine::Vec2 centre, engine::Vec2 size) const;
  void keepVisible(SDL_Rect& source, SDL_FRect& destination) const;
  bool affordableTurn(const SDL_FRect& quad, float rotation) const;

  SDL_Renderer* renderer_;
  PixelRect viewport_;
  SpriteTextures& sprites_;
  TextTextures& texts_;
  std::uint64_t draw_;
  std::vector<DrawCall>* log_;  // null: nobody looks
};

}  // namespace sdl
