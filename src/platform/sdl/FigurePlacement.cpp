#include "platform/sdl/FigurePlacement.h"

#include <cmath>
#include <numbers>

namespace sdl {

PlacedPart placePart(const engine::PosedPart& part, engine::Vec2 origin, engine::Vec3 scale, float rotation) {
  const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
  const engine::Vec2 scaled{part.position.x * scale.x, part.position.y * scale.y};
  const engine::Vec2 turned{scaled.x * std::cos(radians) - scaled.y * std::sin(radians),
                            scaled.x * std::sin(radians) + scaled.y * std::cos(radians)};
  return {origin + turned, {part.size.x * scale.x, part.size.y * scale.y}, rotation + part.rotation};
}

}  // namespace sdl
