/*
 * Passes each request on to the account of the current runtime and keeps no state of its own.
 * Where a call is traced, the line is emitted before the account is asked, so the trace shows the
 * request whatever the account does with it.
 */
#include "game/services/GooglePlayManager.h"

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace game {
namespace {

engine::GameServices& account() { return engine::Runtime::current().gameServices(); }

}  // namespace

void GooglePlayManager::onStart() {
  engine::Trace::emit("service", "Activate");
  account().activate();
}

void GooglePlayManager::SignIn() {
  engine::Trace::emit("service", "SignIn");
  account().authenticate();
}

void GooglePlayManager::AddScoreToLeaderboard(const std::string& leaderboardId, std::int64_t score) {
  // Identifier "abc" with a score of 1200 gives the line "AddScoreToLeaderboard abc 1200".
  engine::Trace::emit("service", "AddScoreToLeaderboard " + leaderboardId + " " + std::to_string(score));
  account().reportScore(leaderboardId, score);
}

void GooglePlayManager::ReportMatchEnd(std::int64_t score) { account().reportMatchEnd(score); }

void GooglePlayManager::ShowLeaderboardsUI() {
  engine::Trace::emit("service", "ShowLeaderboardsUI");
  account().showLeaderboards();
}

// The callback goes straight to the account; nothing here calls it or keeps it.
void GooglePlayManager::AskDailyChallenge(const std::function<void(const engine::DailyChallenge&)>& shown) {
  account().askDailyChallenge(shown);
}

void GooglePlayManager::UnlockAchievement(const std::string& id) {
  engine::Trace::emit("service", "UnlockAchievement " + id);
  // Full progress in a single report is what unlocks; IncrementAchievement passes a number of
  // steps instead.
  account().reportAchievementProgress(id, 100.0);
}

void GooglePlayManager::IncrementAchievement(const std::string& id, int stepsToIncrement) {
  engine::Trace::emit("service", "IncrementAchievement " + id + " " + std::to_string(stepsToIncrement));
  account().incrementAchievement(id, stepsToIncrement);
}

void GooglePlayManager::ShowAchievementsUI() {
  engine::Trace::emit("service", "ShowAchievementsUI");
  account().showAchievements();
}

}  // namespace game
