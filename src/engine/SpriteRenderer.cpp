/*
 * Converts a sprite's natural pixels to world units: 250 by 100 pixels give 2.5 by 1.
 */
#include "engine/SpriteRenderer.h"

namespace engine {

Vec2 SpriteRenderer::sizeOf(const Sprite& picture) {
  return {static_cast<float>(picture.naturalSize.width) / Sprite::kPixelsPerUnit,
          static_cast<float>(picture.naturalSize.height) / Sprite::kPixelsPerUnit};
}

}  // namespace engine
