// A match by link played in a window (the page's canvas in the browser):
// --challenge D:L or --join LINK, with --server, without --headless. This
// side is played by the window's input, or by --autoplay or --player, which
// also end the run once the match is over; a person closes the window.
// A turn the server refuses is played again from the accepted state.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/RuntimeConfig.h"

namespace app {

// 0 once the window closes or the match is over; 1 when it cannot be played.
int runFriendMatchInWindow(const Options& options, const engine::RuntimeConfig& config, std::ostream& out,
                           std::ostream& err);

}  // namespace app
