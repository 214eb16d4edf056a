// One cell of the aim-bar grid.
#pragma once

#include <cstdint>

namespace game {

struct Tiles {
  Tiles(std::int32_t row, std::int32_t column) : x(row), y(column) {}

  std::int32_t x;  // row, counted from the top
  std::int32_t y;  // column, counted from the left
};

}  // namespace game
