// The player's matches by link as the services' table shows them: the
// other player, the level, and whose turn it is or how the match ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ServiceScreens.h"
#include "platform/online/FriendMatchClient.h"

namespace online {

// `play` takes a running match's id: a tap on its row.
engine::ServiceTable friendMatchTable(const std::vector<FriendMatchView>& matches,
                                      const std::function<void(const std::string&)>& play);

}  // namespace online
