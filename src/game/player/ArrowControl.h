// The swipe arrow's side of the player's throw: shown at each swipe-mode
// set-up, hidden at the throw, and the drink drift of swipe mode. It does
// not follow the finger or draw its shake yet.
#pragma once

#include "engine/Component.h"

namespace game {

class ArrowControl : public engine::ComponentOf<ArrowControl> {
 public:
  // `speed` is not used.
  void Show(int speed);
  void EnableArrowControl();
  // Sets the shake level and the player's drink drift for a drink count.
  void IncreasedVibration(int beerDink);
  // `check` true: the still arrow; false: the shake of `vibrationLevel` (0 to 3).
  void ReSetAnimation(int vibrationLevel, bool check);
};

}  // namespace game
