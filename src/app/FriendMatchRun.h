// A match by link played from the command line (--challenge D:L or --join
// LINK, with --server): headless, this side's turns by the player model of
// --autoplay or --player, the other side's as the server gives them, fed
// to the same game code, until the match is over. A run that stops in the
// middle of its turn comes back on the next start to the accepted state:
// the match so far is played again from the server's turns. --frames N
// stops the run at the game's frame N, wherever the match is.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/RuntimeConfig.h"

namespace app {

// 0 once the match is over; 1 when the server cannot carry it on.
int runFriendMatch(const Options& options, const engine::RuntimeConfig& config, std::ostream& out, std::ostream& err);

}  // namespace app
