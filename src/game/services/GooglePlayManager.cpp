#include "game/services/GooglePlayManager.h"

#include "engine/Log.h"
#include "engine/Trace.h"

namespace game {

void GooglePlayManager::SignIn() {
  engine::Trace::emit("service", "SignIn");
  engine::Log::write("game services sign-in requested");
}

void GooglePlayManager::AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score) {
  const std::string arguments = leaderboardId + " " + std::to_string(score);
  engine::Trace::emit("service", "AddScoreToLeaderboard " + arguments);
  engine::Log::write("leaderboard score reported: " + arguments);
}

void GooglePlayManager::ShowLeaderboardsUI() {
  engine::Trace::emit("service", "ShowLeaderboardsUI");
  engine::Log::write("leaderboard screen requested");
}

}  // namespace game
