// A finished match by link as one replay file: what `cuptoss --replay`
// plays back as the two players played it, turn by turn, with their names.
#pragma once

#include <string>
#include <vector>

#include "server/FriendMatchStore.h"

namespace server {

// Frames the replay runs on after the last turn, so that a watcher sees
// the result before the run ends.
inline constexpr std::int64_t kReplayedResultFrames = 120;

// `turns` are the match's accepted ones, in order.
std::string friendMatchReplay(const FriendMatch& match, const std::vector<FriendTurn>& turns);

}  // namespace server
