// A picture of 24-bit RGB pixels: 8 bits a channel, no alpha, rows from the
// top down.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec.h"

namespace engine {

struct RgbPixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(RgbPixel, RgbPixel) = default;
};

struct RgbImage {
  Size size;
  std::vector<std::uint8_t> bytes;  // width * height * 3

  // (x, y) from the top-left corner.
  RgbPixel at(int x, int y) const {
    const auto index =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width) + static_cast<std::size_t>(x)) * 3;
    return {bytes[index], bytes[index + 1], bytes[index + 2]};
  }
};

}  // namespace engine
