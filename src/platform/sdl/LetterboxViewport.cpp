/*
 * Finds the largest centred 9:16 rectangle in a target and maps target points into it.
 */
#include "platform/sdl/LetterboxViewport.h"

#include <algorithm>
#include <cstdint>

namespace sdl {

LetterboxViewport::LetterboxViewport(engine::Size target) : target_(target) {
  const auto width = static_cast<std::int64_t>(std::max(target.width, 1));
  const auto height = static_cast<std::int64_t>(std::max(target.height, 1));
  std::int64_t viewportWidth = width;
  std::int64_t viewportHeight = height;
  // Cross-multiplied, so no fraction is lost: 1920x1080 gives 30720 > 9720, so the width becomes
  // (9720 + 8) / 16 = 608 and x becomes 656.
  if (width * kAspectHeight > height * kAspectWidth)
    viewportWidth = std::max<std::int64_t>(1, (height * kAspectWidth + kAspectHeight / 2) / kAspectHeight);
  else
    viewportHeight = std::max<std::int64_t>(1, (width * kAspectHeight + kAspectWidth / 2) / kAspectWidth);
  rect_ = {static_cast<int>((width - viewportWidth) / 2), static_cast<int>((height - viewportHeight) / 2),
           static_cast<int>(viewportWidth), static_cast<int>(viewportHeight)};
}

engine::Vec2 LetterboxViewport::toViewport(engine::Vec2 targetPixel) const {
  // Not clamped: a point in a margin lands outside 0..size.
  return {targetPixel.x - static_cast<float>(rect_.x),
          static_cast<float>(rect_.height) - (targetPixel.y - static_cast<float>(rect_.y))};
}

}  // namespace sdl
