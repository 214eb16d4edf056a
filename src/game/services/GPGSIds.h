// Identifiers of the game-services account: values of the deployment, read
// at start from the content's "Services/GameServices" (and the leaderboard's
// from the command line, when given), never written in the code.
#pragma once

#include <optional>
#include <string>

namespace engine {
class Runtime;
}  // namespace engine

namespace game {

struct GPGSIds {
  static inline std::string leaderboard_cup_toss_leader_board;
  static inline std::string achievement_first_win;
  static inline std::string achievement_level_5_win;
  static inline std::string achievement_combo_of_4;

  // Reads the identifiers, `leaderboardId` over the file's, and gives the
  // local account the achievements' titles; false, with a log line, when the
  // file cannot be used.
  static bool Configure(engine::Runtime& runtime, const std::optional<std::string>& leaderboardId = {});
};

}  // namespace game
