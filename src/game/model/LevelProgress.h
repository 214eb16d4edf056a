// How far the player has come, kept in the preferences between sessions:
// the furthest level reached in each difficulty and each level's best match
// score. A preferences file from before holds none of it and reads as Easy 1
// reached, nothing else.
#pragma once

#include "game/model/Enumerations.h"

namespace game {

struct LevelPlace {
  DifficultyLevel difficulty = DifficultyLevel::Easy;
  int level = 1;
};

class LevelProgress {
 public:
  static constexpr int kLevels = 5;

  // 0 for a difficulty not reached yet.
  static int Reached(DifficultyLevel difficulty);
  static bool IsReached(LevelPlace place) { return place.level <= Reached(place.difficulty); }
  // The furthest level of the hardest difficulty reached.
  static LevelPlace Furthest();
  // A match of `place` started, or the one before it was won.
  static void Reach(LevelPlace place);
  // A won match leads on to the next level, Hard 5 to none.
  static void Won(LevelPlace place, float matchScore);

  // 0 before the level's first win.
  static float BestScore(LevelPlace place);
};

}  // namespace game
