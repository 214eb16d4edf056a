// Game services: sign-in, the one leaderboard, achievements and their
// screens, through the platform's account (on the desktop, the local one).
// Each call is recorded in the trace and fire-and-forget: no answer is
// awaited or kept.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/GameServices.h"
#include "engine/Singleton.h"

namespace game {

class GooglePlayManager : public engine::Singleton<GooglePlayManager> {
 public:
  void SignIn();
  void AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score);
  // Not in the trace: a match's trace is the same online and off.
  void ReportMatchEnd(std::int64_t score);
  void ShowLeaderboardsUI();
  // Today's challenge, when the account is on a game server; not in the trace either.
  void AskDailyChallenge(const std::function<void(const engine::DailyChallenge&)>& shown);
  void UnlockAchievement(const std::string& id);
  void IncrementAchievement(const std::string& id, int stepsToIncrement);
  void ShowAchievementsUI();

 protected:
  // Activates the account as the game's provider, each time the scene starts.
  void onStart() override;
};

}  // namespace game
