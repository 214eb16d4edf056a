#include "game/player/ControlGame.h"

namespace game {

void ControlGame::SetUpListTileControl(int amountCup) {
  switch (amountCup) {
    case 6: col = 3; break;
    case 10: col = 4; break;
    case 15: col = 5; break;
    default: break;  // other counts leave the grid as it was
  }
}

}  // namespace game
