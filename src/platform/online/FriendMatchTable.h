// The player's matches by link as the services' table shows them: the
// other player, the level, and whose turn it is or how the match ended;
// the running ones first, then under a heading the finished ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ServiceScreens.h"
#include "platform/online/FriendMatchClient.h"

namespace online {

// A tap on a running match's row hands its id to `play`, on a finished
// one's to `shareReplay`.
using FriendMatchTap = std::function<void(const std::string&)>;
engine::ServiceTable friendMatchTable(const std::vector<FriendMatchView>& matches, const FriendMatchTap& play,
                                      const FriendMatchTap& shareReplay);

}  // namespace online
