// An account that ranks every match, as a game server's does: a match the
// game starts is handed to it, as "Difficulty level", and the game starts
// none itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServices.h"

namespace game_testing {

class RankingAccount : public engine::GameServices {
 public:
  bool playRanked(std::string_view difficulty, int level) override {
    handed.push_back(std::string(difficulty) + " " + std::to_string(level));
    return true;
  }
  void activate() override {}
  void authenticate() override {}
  void reportScore(const std::string&, std::int64_t) override {}
  void showLeaderboards() override {}
  void reportAchievementProgress(const std::string&, double) override {}
  void incrementAchievement(const std::string&, int) override {}
  void showAchievements() override {}

  std::vector<std::string> handed;
};

}  // namespace game_testing
