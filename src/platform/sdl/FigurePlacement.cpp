/*
 * Places one posed part by scaling its position, turning it about the figure's origin and adding
 * that origin.
 */
#include "platform/sdl/FigurePlacement.h"

#include "engine/Trigonometry.h"

namespace sdl {

PlacedPart placePart(const engine::PosedPart& part, engine::Vec2 origin, engine::Vec3 scale, float rotation) {
  const engine::CosSin turn = engine::cosSinOfDegrees(rotation);
  // Scaling precedes the turn: with scale.x 3 and 90 degrees, (2, 0) becomes (6, 0), then (0, 6).
  const engine::Vec2 scaled{part.position.x * scale.x, part.position.y * scale.y};
  const engine::Vec2 turned{scaled.x * turn.cos - scaled.y * turn.sin, scaled.x * turn.sin + scaled.y * turn.cos};
  return {origin + turned, {part.size.x * scale.x, part.size.y * scale.y}, rotation + part.rotation};
}

}  // namespace sdl
