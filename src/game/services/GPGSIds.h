// Identifiers of the game-services account. The leaderboard's identifier is
// a value of the deployment: change it here, and only here, when the game is
// registered with a real account.
#pragma once

namespace game {

struct GPGSIds {
  static constexpr const char* leaderboard_cup_toss_leader_board = "cuptoss_leader_board";
};

}  // namespace game
