// A match of two players played back from its input alone, headless, in
// this process: what the server checks a friend match's turns with, and
// what a client replays the accepted turns with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/RuntimeConfig.h"
#include "game/model/TwoPlayerSetup.h"
#include "platform/headless/InputScript.h"

namespace app {

// Past the match clock with every turn card waited on for a while: a match
// by link that has not ended by then is given up.
inline constexpr std::uint64_t kLongestFriendMatchFrames = 60 * 60 * 30;

// One of the match's trace lines ("turn Two", "drink One", "end Draw"),
// with the frame it came in.
struct MatchLine {
  std::uint64_t frame = 0;
  std::string detail;
};

// Plays `frames` frames of the match from the runtime's start, fed by
// `events` alone, and gives its match lines. Uses the one runtime of the
// process and the game's global state, as playMatchToEnd does; empty when
// the level cannot be played.
std::vector<MatchLine> playTwoPlayerFrames(const PlayRequest& play, const game::TwoPlayerSetup& setup,
                                           headless::InputScript events, const engine::RuntimeConfig& config,
                                           std::uint64_t frames);

}  // namespace app
