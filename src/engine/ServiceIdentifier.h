// An identifier of the game-services account (a leaderboard's, an
// achievement's): letters, digits and "_-.", so it reads the same in a
// file, a log line and a trace, wherever it came from.
#pragma once

#include <string_view>

namespace engine {

inline constexpr std::string_view kServiceIdentifierRule = "letters, digits, '_', '-' or '.'";

// True for a non-empty identifier of kServiceIdentifierRule's characters.
bool isServiceIdentifier(std::string_view text);

}  // namespace engine
