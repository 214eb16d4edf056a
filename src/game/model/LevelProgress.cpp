/*
 * Keeps progress directly in the preferences, with no copy in memory. A win goes through `Won`,
 * which records a better score and then opens the next level through `Reach`; the write is saved
 * at once.
 */
#include "game/model/LevelProgress.h"

#include <string>

#include "engine/Runtime.h"

namespace game {
namespace {

constexpr DifficultyLevel kDifficulties[] = {DifficultyLevel::Easy, DifficultyLevel::Medium, DifficultyLevel::Hard};

engine::Preferences& preferences() { return engine::Runtime::current().preferences(); }

std::string reachedKey(DifficultyLevel difficulty) { return "Reached" + std::string(DifficultyLevelName(difficulty)); }

// Hard 5 has the key "BestHard5". Changing a name or this format would orphan stored scores.
std::string bestKey(LevelPlace place) {
  return "Best" + std::string(DifficultyLevelName(place.difficulty)) + std::to_string(place.level);
}

}  // namespace

int LevelProgress::Reached(DifficultyLevel difficulty) {
  const int stored = preferences().getInt(reachedKey(difficulty));
  const int floor = difficulty == DifficultyLevel::Easy ? 1 : 0;
  // Brings a damaged value into range: 9 reads as 5, and -2 as 1 for Easy but 0 for the others.
  return stored < floor ? floor : stored > kLevels ? kLevels : stored;
}

LevelPlace LevelProgress::Furthest() {
  LevelPlace furthest;
  // Runs from easy to hard, so a later hit replaces an earlier one.
  for (const DifficultyLevel difficulty : kDifficulties)
    if (const int level = Reached(difficulty); level > 0) furthest = {difficulty, level};
  return furthest;
}

void LevelProgress::Reach(LevelPlace place) {
  // Skipping reached levels keeps replays of early ones from lowering the stored number.
  if (place.level < 1 || place.level > kLevels || IsReached(place)) return;
  preferences().setInt(reachedKey(place.difficulty), place.level);
  preferences().save();
}

void LevelProgress::Won(LevelPlace place, float matchScore) {
  if (matchScore > BestScore(place)) {
    preferences().setFloat(bestKey(place), matchScore);
    preferences().save();
  }
  if (place.level < kLevels)
    Reach({place.difficulty, place.level + 1});
  else if (place.difficulty != DifficultyLevel::Hard)
    Reach({static_cast<DifficultyLevel>(static_cast<int>(place.difficulty) + 1), 1});
}

float LevelProgress::BestScore(LevelPlace place) { return preferences().getFloat(bestKey(place)); }

}  // namespace game
