// The aim bars: two sweeping arrows that pick a cell of a triangular grid
// mirroring the opponent's rack.
#pragma once

#include "engine/Singleton.h"

namespace game {

class ControlGame : public engine::Singleton<ControlGame> {
 public:
  int col = 0;  // grid positions on each bar: 3, 4 or 5

  // Sizes the grid for the level's rack once per match.
  void SetUpListTileControl(int amountCup);
};

}  // namespace game
