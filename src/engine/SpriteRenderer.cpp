#include "engine/SpriteRenderer.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
  if (!sprite) return {};
  return {sprite->naturalSize.width / Sprite::kPixelsPerUnit, sprite->naturalSize.height / Sprite::kPixelsPerUnit};
}

}  // namespace engine
