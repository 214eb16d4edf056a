// A short notice of the services over the game (where a shared screenshot
// went), gone by itself after a few seconds.
#pragma once

#include "engine/Component.h"

namespace game {

class UIServiceNotice : public engine::ComponentOf<UIServiceNotice> {
 public:
  float seconds = 0;  // of game time on screen

 protected:
  void onStart() override;
};

}  // namespace game
