// Every enumeration of the game, with the names that level records, the
// command line and the trace use for some of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class Scene : std::int32_t { Loading = 0, MainMenu = 1, Play = 2 };

// RunEnless: a match is running and input is accepted; Pause: the settings
// pop-up is open.
enum class GameFinish : std::int32_t { None = 0, Lose = 1, Victory = 2, RunEnless = 3, Pause = 4 };

enum class Tag : std::int32_t { player = 0, enemy = 1 };

enum class DifficultyLevel : std::int32_t { Easy = 0, Medium = 1, Hard = 2 };

// Whether the opponent's chosen throw aims at a live cup or at a miss point.
enum class EnemyThrowingState : std::int32_t { Hit = 0, False = 1 };

enum class ItemsType : std::int32_t { OneMoreShot = 0, Glasses = 1, SoberUp = 2, SpikedCup = 3, None = 4 };

enum class Shaking : std::int32_t { none = 0, Level_1 = 1, Level_2 = 2, Level_3 = 3, Level_4 = 4 };

// Nomarl: the swipe arrow; ProcessBar: the two sweeping aim bars. The
// preferences keep it as the number ControlStoredValue gives, the command
// line, replays and the server by the name ControlArrowName gives.
enum class ControlArrow : std::int32_t { Nomarl = 0, ProcessBar = 1 };

enum class CupType : std::int32_t { Player = 0, Enemy = 1 };

enum class TurnType : std::int32_t { Player = 0, Enemy = 1 };

// Indexes the opponent's table of animation names.
enum class AnimationType : std::int32_t {
  DringKing = 0,
  Falling = 1,
  Standing = 2,
  Taunt_1 = 3,
  Taunt_2 = 4,
  ThrowBall = 5
};

enum class Move : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

std::string_view DifficultyLevelName(DifficultyLevel level);
// "Easy", "Medium" or "Hard", exactly; anything else has no level.
std::optional<DifficultyLevel> DifficultyLevelFromName(std::string_view name);

// 1 for the swipe arrow, 2 for the aim bars; a stored value other than 2
// (none yet, or a broken file) reads as the swipe arrow.
int ControlStoredValue(ControlArrow control);
ControlArrow ControlArrowFromStored(int stored);
// "swipe" or "bars", exactly; anything else has no control.
std::string_view ControlArrowName(ControlArrow control);
std::optional<ControlArrow> ControlArrowFromName(std::string_view name);

std::string_view GameFinishName(GameFinish state);
std::string_view ItemsTypeName(ItemsType type);

}  // namespace game
