// The game server a desktop run plays on: the one --server names, kept in
// the data folder ("online/server") for the runs after it, or else the one
// kept there. --server off forgets it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"

namespace app {

// Nothing for an offline run. A run that replays or records, or a player
// model's, is offline whatever is kept: its match is no ranked one. So is
// a watched replay, whatever --server says.
std::optional<std::string> serverOfRun(const Options& options, const std::filesystem::path& dataFolder);

}  // namespace app
