// Where the posed parts of a skeletal figure land: the figure's own space
// placed at its object's origin, scale and roll.
#pragma once

#include "engine/SkeletalFigure.h"

namespace sdl {

struct PlacedPart {
  engine::Vec2 centre;  // in the space of the figure's origin
  engine::Vec2 size;    // a negative side is mirrored
  float rotation = 0;   // degrees, counter-clockwise
};

PlacedPart placePart(const engine::PosedPart& part, engine::Vec2 origin, engine::Vec3 scale, float rotation);

}  // namespace sdl
