/*
 * Scales a picture's natural size by one factor, then rounds each side to whole pixels, at least
 * one.
 */
#include "platform/sdl/RasterSize.h"

#include <algorithm>
#include <cmath>

namespace sdl {

engine::Size rasterSize(engine::Size natural, engine::Vec2 largest, engine::Size viewport) {
  const double width = std::max(natural.width, 1);
  const double height = std::max(natural.height, 1);
  // The larger ratio wins, so both sides are covered: 100 x 50 drawn at 200 x 200 scales by 4, to
  // 400 x 200 before the limits.
  double scale = std::max(std::abs(largest.x) / width, std::abs(largest.y) / height);
  scale = std::min({scale, std::max(viewport.width, 1) / width, std::max(viewport.height, 1) / height,
                    kLargestRasterSide / std::max(width, height)});
  return {std::max(1, static_cast<int>(std::floor(width * scale + 0.5))),
          std::max(1, static_cast<int>(std::floor(height * scale + 0.5)))};
}

}  // namespace sdl
