// A short cue when a turn begins: "your turn" as the player's aim is set up,
// "their turn" as the opponent throws. Timed in game time, so a pause holds
// it on screen.
#pragma once

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/TweenEngine.h"
#include "game/model/Enumerations.h"

namespace game {

class TurnBanner : public engine::Singleton<TurnBanner> {
 public:
  static constexpr float kShownSeconds = 0.9f;

  engine::ObjectRef Yours;
  engine::ObjectRef Theirs;

  void Show(TurnType turn);

 private:
  void hideBoth();

  engine::TweenId hiding_ = 0;
};

}  // namespace game
