// A colour with alpha, each channel 0 to 1.
#pragma once

namespace engine {

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;
  friend constexpr bool operator==(Color, Color) = default;
};

}  // namespace engine
