// Game services: sign-in, the one leaderboard and its screen. The desktop
// has no game-services account yet, so each call is recorded and logged.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Singleton.h"

namespace game {

class GooglePlayManager : public engine::Singleton<GooglePlayManager> {
 public:
  // Fire-and-forget: the answer is not awaited.
  void SignIn();
  void AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score);
  void ShowLeaderboardsUI();
};

}  // namespace game
