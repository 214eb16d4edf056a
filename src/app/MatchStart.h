// Starting a match straight from the command line.
#pragma once

#include <iosfwd>

#include "app/CommandLine.h"
#include "game/model/TwoPlayerSetup.h"

namespace app {

// Starts the way the menu starts a match: the chosen level's record first,
// then the play scene through the loading scene. False, with a line on
// `err`, when the record cannot be used. Needs the runtime.
bool prepareMatch(const PlayRequest& play, std::ostream& err);

// The players of a `--players 2` run: their names and each side's control.
game::TwoPlayerSetup twoPlayerSetup(const Options& options);

}  // namespace app
