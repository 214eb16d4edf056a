// What a replay repeats of a run: the flags that decide what the run does,
// recorded with it, and the run a replay file plays back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/headless/InputScript.h"
#include "platform/headless/Replay.h"

namespace app {

// The seed, size, match, control mode, player model and frame count of a
// run, as flags. The input events are recorded on their own; the
// folders and outputs (trace, snapshot) are the replaying run's.
std::vector<std::string> replayedFlags(const Options& options);

struct ReplayedRun {
  Options options;
  headless::InputScript events;
  std::string gameVersion;  // of the game that recorded it; empty when unnamed
};

// The run a parsed replay from `sourceName` plays back: its flags, then
// `arguments` over them. Throws std::runtime_error with a one-line message
// for flags a replay does not record or that do not parse.
ReplayedRun replayedRun(headless::Replay replay, const std::vector<std::string>& arguments,
                        const std::string& sourceName);

// The run that `arguments`, holding --replay FILE, play back: the file's
// flags, then the command line's own over them. Throws std::runtime_error
// with a one-line message for a bad or newer file.
ReplayedRun loadReplayedRun(const std::vector<std::string>& arguments, const std::filesystem::path& file);

// The run that plays the replay `file` back for watching, shown as `shown`
// shows its runs: headless or in a window, with its content, cache folder
// and trace. Throws as loadReplayedRun.
ReplayedRun watchedRun(const std::filesystem::path& file, const Options& shown);

}  // namespace app
