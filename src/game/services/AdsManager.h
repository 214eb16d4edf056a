// Interstitial advertisements, through the platform's advertising account;
// the desktop has none, so the request is recorded and logged and nothing
// is shown.
#pragma once

#include "engine/Singleton.h"

namespace game {

class AdsManager : public engine::Singleton<AdsManager> {
 public:
  // Asks for the default interstitial, of the account's choosing; nothing
  // is loaded before or awaited.
  void ShowAdmobFull();
};

}  // namespace game
