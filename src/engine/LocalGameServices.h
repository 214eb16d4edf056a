// The game services of a machine without an account: a local player
// profile (the desktop user's name), the leaderboards and the achievements
// kept in files of the data folder, and their screens drawn in the game.
//
// Like an account, a leaderboard keeps each player's best score and the day
// it was reached, best first. What the files hold is checked field by field
// when read; a file that does not hold what the game writes is set aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameServices.h"
#include "engine/ServiceScreens.h"

namespace engine {

class JsonStore;

// An achievement the local account knows; `steps` 0 for one unlocked at
// once, else the steps an increment counts towards.
struct LocalAchievement {
  std::string id;
  std::string title;
  int steps = 0;
};

class LocalGameServices : public GameServices {
 public:
  static constexpr int kBoardLength = 10;  // rows kept per leaderboard

  using ScreensSource = std::function<ServiceScreens&()>;

  // Files "leaderboards.json" and "achievements.json" in `dataFolder`;
  // `screens` gives where the boards are shown at the moment.
  LocalGameServices(const std::filesystem::path& dataFolder, ScreensSource screens);
  ~LocalGameServices() override;
  LocalGameServices(LocalGameServices&&) noexcept;

  // The login name of the desktop user, or "Player" without one.
  static std::string desktopUserName();
  // The day a board or an achievement records for a moment: "YYYY-MM-DD".
  static std::string dayOf(std::int64_t secondsSince1970);

  void setPlayerName(std::string_view name) { playerName_ = shownName(name); }
  const std::string& playerName() const { return playerName_; }
  void setAchievements(std::vector<LocalAchievement> catalogue) { catalogue_ = std::move(catalogue); }

  void activate() override;
  void authenticate() override;
  void reportScore(const std::string& leaderboardId, std::int64_t score) override;
  void showLeaderboards() override;
  void reportAchievementProgress(const std::string& achievementId, double percent) override;
  void incrementAchievement(const std::string& achievementId, int steps) override;
  void showAchievements() override;

 private:
  // A name as the boards keep it: printable (printableText), "Player" when
  // empty.
  static std::string shownName(std::string_view name);
  static std::string today();
  const LocalAchievement* known(const std::string& achievementId) const;
  void recordProgress(const LocalAchievement& achievement, double percent, int steps);

  ScreensSource screens_;
  std::string playerName_;
  std::vector<LocalAchievement> catalogue_;
  // Behind pointers, so that the runtime's users need not see JSON.
  std::unique_ptr<JsonStore> boards_;
  std::unique_ptr<JsonStore> achievements_;
};

}  // namespace engine
