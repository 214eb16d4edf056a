// Plays simulated matches side by side, each in a child process of its own.
//
// The runtime and the game's state are one per process, so matches cannot
// share a process at the same time. A child forked for each match starts from
// the parent's untouched state, so a match cannot see another's leftovers and
// its result is the same whichever worker plays it, and however many. The
// parent reads the content of the first match's level before the first fork,
// so the children share it.
#pragma once

#include <optional>
#include <vector>

#include "app/SimMatch.h"

namespace app {

// At most `workers` children at a time, forked by as many workers (each a
// fork of the parent that touches nothing); each child plays on a fresh data
// folder of its own in a ScratchFolder (in memory where the system has one),
// removed afterwards. An empty
// result is a child that failed (a crash, or no child could be started).
// Call it with no runtime alive.
std::vector<std::optional<SimMatchResult>> playInChildren(const std::vector<SimMatchSetup>& setups,
                                                          const engine::RuntimeConfig& config, unsigned workers);

}  // namespace app
