// A match by link's turns as this device throws them, whatever plays this
// side (a player model, a window's input): the input recorded frame by
// frame as script lines, and the turn cut from the match's trace lines at
// its hand-over, as the server checks it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/TwoPlayerReplay.h"
#include "engine/Input.h"
#include "platform/online/FriendMatchClient.h"

namespace app {

// The side that throws turn `turn` (from 1): 0 One, 1 Two.
inline int thrower(int turn) { return (turn - 1) % 2; }

// The fingers a frame's feeding left, as script lines added to `into`:
// those that went down, moved and lifted, which fed again give the same
// state.
void writeFingers(const engine::Input& input, std::uint64_t frame, std::string& into);

// The hand-over lines among `lines`: turn N is under way while there are N.
int handOvers(const std::vector<MatchLine>& lines);

// Turn `turn` as sent, thrown with `input`: its lines from the one after
// its card to its hand-over, which is its last frame; nothing before then.
std::optional<online::FriendTurnInput> thrownTurn(const std::vector<MatchLine>& lines, int turn, std::string input);

// A turn's lines as the run prints them: "drink Two, turn One".
std::string joinedLines(const std::vector<std::string>& lines);

}  // namespace app
