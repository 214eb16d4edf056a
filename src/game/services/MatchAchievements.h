// The achievements a match earns: a first win, a win at level 5 and four
// hits in a row. Reported each time they happen; the account keeps an
// unlocked achievement unlocked.
#pragma once

#include "game/model/DataLevel.h"

namespace game {

struct MatchAchievements {
  static constexpr int kHitsInARow = 4;
  static constexpr int kLastLevel = kLevelsPerDifficulty;

  static void OnHitInARow(int hits);
  static void OnWin(int level);
};

}  // namespace game
