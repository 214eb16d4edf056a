/*
 * Tells from the current state of the match which input it is waiting for. Both aim queries first
 * ask ModelControl whether an aim is accepted, then reach the control through the match's Player.
 */
#include "game/player/OpenAim.h"

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/model/ModelControl.h"
#include "game/player/ControlGame.h"
#include "game/player/PlayerController.h"

namespace game {

ControlGame* openAimBars() {
  if (!ModelControl::AcceptsAim()) return nullptr;
  PagePlayController* match = PagePlayController::Instance();
  if (match == nullptr || !match->Player) return nullptr;
  ControlGame* bars = match->Player->controlGame.get();
  // Bars without tiles count as closed too, because the caller picks a cup by indexing into tiles.
  if (bars == nullptr || !bars->isActive() || bars->aimReleased() || bars->tiles.empty()) return nullptr;
  return bars;
}

bool swipeAimOpen() {
  if (!ModelControl::AcceptsAim()) return false;
  PagePlayController* match = PagePlayController::Instance();
  return match != nullptr && match->Player && match->Player->ArrowControl && match->Player->ArrowControl->isActive();
}

bool turnCardWaiting() {
  const TwoPlayerTurns* turns = TwoPlayerTurns::Running();
  return turns != nullptr && turns->WaitingForTap();
}

}  // namespace game
