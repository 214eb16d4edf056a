#include "engine/SpriteRenderer.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
  if (!sprite) return {};
  return {static_cast<float>(sprite->naturalSize.width) / Sprite::kPixelsPerUnit,
          static_cast<float>(sprite->naturalSize.height) / Sprite::kPixelsPerUnit};
}

}  // namespace engine
