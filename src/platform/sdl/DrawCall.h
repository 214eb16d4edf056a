// One copy or fill a frame sends to the renderer, as DrawTarget issued it,
// for those who look at what a frame draws (tests, the replay benchmark).
#pragma once

#include <SDL.h>

namespace sdl {

struct DrawCall {
  SDL_Texture* texture = nullptr;  // null: a plain fill
  SDL_Rect source{};               // empty: the whole texture
  SDL_FRect destination{};         // target pixels
  double angle = 0;                // degrees, clockwise, as SDL takes it
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{};  // the texture's modulation, or the fill
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

}  // namespace sdl
