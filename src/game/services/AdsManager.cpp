#include "game/services/AdsManager.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace game {

void AdsManager::ShowAdmobFull() {
  engine::Trace::emit("service", "ShowAdmobFull");
  engine::Log::write("interstitial advertisement requested");
}

}  // namespace game
