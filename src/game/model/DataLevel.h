// The authored record of one level: rack size and how the opponent plays.
//
// Records are JSON files under the content folder, at "Easy/Level_1" to
// "Hard/Level_5":
//   { "difficultyLevel": "Easy", "levelRun": 1, "ratio": 1.0, "rewardCup": 1,
//     "botRate": 15, "druckRate": 3, "amountCup": 6 }
// A record is checked when read; the first bad field makes it unusable.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/model/Enumerations.h"

namespace game {

// Each difficulty has levels 1 to this, the last one's win closing the run.
inline constexpr int kLevelsPerDifficulty = 5;

class DataLevel {
 public:
  DifficultyLevel GetDifficulty() const { return difficultyLevel; }
  int GetLevelRun() const { return levelRun; }
  float GetRatio() const { return ratio; }
  int RewardAfterWin() const { return rewardCup; }
  // The opponent plays with a tenth of its rating, truncated.
  int GetBotRate() const { return botRate / 10; }
  int GetDruckRate() const { return druckRate; }
  int GetAmountCup() const { return amountCup; }

  // "Medium/Level_3" for Medium and 3; none for a difficulty outside the three.
  static std::optional<std::string> ResourcePath(DifficultyLevel difficulty, int levelRun);

  static std::span<const std::string_view> resourceExtensions();
  static std::shared_ptr<const DataLevel> fromFile(const std::filesystem::path& file);
  // Throws engine::ResourceError naming the first bad field.
  static std::shared_ptr<const DataLevel> fromJson(std::string_view text);

 private:
  DifficultyLevel difficultyLevel = DifficultyLevel::Easy;
  int levelRun = 1;
  float ratio = 0;
  int rewardCup = 0;
  int botRate = 0;
  int druckRate = 1;
  int amountCup = 6;
};

}  // namespace game
