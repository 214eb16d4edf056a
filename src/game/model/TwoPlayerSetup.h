// Who plays a match of two people on one device: each side's name and
// control mode. Side one's difficulty and level set the table.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace game {

struct TwoPlayerSetup {
  static constexpr std::size_t kSides = 2;

  std::array<std::string, kSides> names{"Player 1", "Player 2"};
  // As the "ControlMode" preference (1 swipe arrow, 2 aim bars); 0 plays
  // the stored one.
  std::array<int, kSides> controlModes{0, 0};
};

}  // namespace game
