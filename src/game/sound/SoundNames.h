// Every clip the game plays, by its name under "Sounds/" in the content
// (the file's stem), which the trace's "sound" lines show too.
#pragma once

#include <string>
#include <vector>

namespace game::sounds {

inline constexpr const char* kBallLands = "nem_bong";  // a ball coming down on the table
inline constexpr const char* kInCup1 = "in_cup1";      // a ball sinking, one of two draws
inline constexpr const char* kInCup2 = "in_cup2";
inline constexpr const char* kDrink = "drink";
inline constexpr const char* kTap = "ui_tap";
inline constexpr const char* kStingWin = "sting_win";
inline constexpr const char* kStingLose = "sting_lose";
inline constexpr const char* kMenuMusic = "bg_menu";
inline constexpr int kMatchMusicTracks = 2;

// A match's music, track 1 or 2.
std::string MatchMusic(int track);
// The win screen's voice line of each level.
std::string WinVoice(int level);

// All of the above, every track and level's clip among them.
std::vector<std::string> EverySound();

}  // namespace game::sounds
