#include "game/player/ArrowControl.h"

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

constexpr float kDriftPerLevel = 0.4f;  // world units to the right per shake level
constexpr int kTopLevel = 3;

}  // namespace

void ArrowControl::Show(int /*speed*/) { object().setActive(true); }

void ArrowControl::EnableArrowControl() { object().setActive(false); }

void ArrowControl::IncreasedVibration(int beerDink) {
  if (beerDink == 0) {
    ReSetAnimation(0, true);
    return;
  }
  PlayerController& player = *PagePlayController::Instance()->Player;
  if (beerDink == 2 || beerDink == 3) {
    ReSetAnimation(0, false);
    player.deflectedByBeer = kDriftPerLevel;
    return;
  }
  const int level = beerDink < 12 ? beerDink / 3 : kTopLevel;
  ReSetAnimation(level, false);
  player.deflectedByBeer = static_cast<float>(level) * kDriftPerLevel;
}

// The arrow's pictures come with its finger-following; until then there is
// nothing to switch.
void ArrowControl::ReSetAnimation(int /*vibrationLevel*/, bool /*check*/) {}

}  // namespace game
