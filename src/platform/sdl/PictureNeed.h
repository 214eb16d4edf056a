// A picture a scene can show, with the largest size it is drawn at.
#pragma once

#include "engine/Sprite.h"
#include "engine/Vec.h"

namespace sdl {

struct PictureNeed {
  const engine::Sprite* sprite;  // owned by the scene
  engine::Vec2 largest;          // pixels
  bool closeUp = false;          // as the camera's close-up shows it
};

}  // namespace sdl
