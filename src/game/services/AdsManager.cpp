/*
 * Records the request in the trace, then asks the running platform's advertising service for an
 * interstitial.
 */
#include "game/services/AdsManager.h"

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace game {

void AdsManager::ShowAdmobFull() {
  engine::Trace::emit("service", "ShowAdmobFull");
  runtime().advertising().showInterstitial();
}

}  // namespace game
