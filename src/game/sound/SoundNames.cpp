/*
 * Builds the numbered clip names, so that track 2 gives "bg_sound2", and gathers them with the
 * fixed ones.
 */
#include "game/sound/SoundNames.h"

#include "game/model/DataLevel.h"

namespace game::sounds {

std::string MatchMusic(int track) { return "bg_sound" + std::to_string(track); }

std::string WinVoice(int level) { return "male_drunk" + std::to_string(level); }

std::vector<std::string> EverySound() {
  // A new fixed name must be added here by hand; tracks and levels follow their constants.
  std::vector<std::string> all{kBallLands, kInCup1, kInCup2, kDrink, kTap, kStingWin, kStingLose, kMenuMusic};
  for (int track = 1; track <= kMatchMusicTracks; ++track) all.push_back(MatchMusic(track));
  for (int level = 1; level <= kLevelsPerDifficulty; ++level) all.push_back(WinVoice(level));
  return all;
}

}  // namespace game::sounds
