// Interstitial advertisements. The desktop has no advertising service, so a
// request is recorded and logged, and nothing is shown.
#pragma once

#include "engine/Singleton.h"

namespace game {

class AdsManager : public engine::Singleton<AdsManager> {
 public:
  // Asks for the default interstitial; nothing is awaited.
  void ShowAdmobFull();
};

}  // namespace game
