// A short cue when a turn begins: "your turn" as the player's aim is set up,
// "their turn" as the opponent throws. Timed in game time, so a pause holds
// it on screen. It slides off to the side at the end rather than blinking out.
#pragma once

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/TweenEngine.h"
#include "engine/Vec.h"
#include "game/model/Enumerations.h"

namespace game {

class TurnBanner : public engine::Singleton<TurnBanner> {
 public:
  static constexpr float kShownSeconds = 0.9f;  // until it has left
  static constexpr float kLeaveSeconds = 0.25f;

  engine::ObjectRef Yours;
  engine::ObjectRef Theirs;

  void Show(TurnType turn);

 private:
  void hideBoth();
  void leave(const engine::ObjectRef& shown);

  engine::TweenId hiding_ = 0;
  engine::TweenId leaving_ = 0;
  // Both ribbons rest at the same place; found at the first showing.
  engine::Vec3 rest_;
  bool restKnown_ = false;
};

}  // namespace game
