/*
 * Turns the player's matches into rows of the services' table, worded from that player's side.
 * `you` is 0 or 1 and picks the player's own entry, so 1 - you picks the other's.
 */
#include "platform/online/FriendMatchTable.h"

namespace online {
namespace {

constexpr const char* kSideNames[] = {"One", "Two"};

// Empty while no friend has joined.
const std::string& opponent(const FriendMatchView& match) { return match.names[1 - match.you]; }

// The winner is looked at first, as the turn count means nothing once the match is over. While it
// runs, `turns` counts those already thrown: after 0 the next is turn 1, side One's, and 0 % 2
// equals its `you` of 0; after 3, 3 % 2 is 1, side Two's.
std::string state(const FriendMatchView& match) {
  if (match.winner) {
    // The usual ending, "played", is left unsaid; others follow in brackets.
    const std::string ending = match.ending && *match.ending != "played" ? " (" + *match.ending + ")" : "";
    if (*match.winner == "Draw") return "Draw" + ending;
    return (*match.winner == kSideNames[match.you] ? std::string("You") : opponent(match)) + " won" + ending;
  }
  // Side One throws the odd turns.
  if (match.turns % 2 == match.you) return "Your turn";
  return opponent(match).empty() ? "waiting for a friend" : opponent(match) + "'s turn";
}

}  // namespace

engine::ServiceTable friendMatchTable(const std::vector<FriendMatchView>& matches,
                                      const std::function<void(const std::string&)>& play) {
  engine::ServiceTable table{"Matches", {"Against", "Level", "Now"}, {}, "No matches yet"};
  for (const FriendMatchView& match : matches) {
    engine::ServiceTableRow row{{opponent(match).empty() ? "waiting for a friend" : opponent(match),
                                 match.difficulty + " " + std::to_string(match.level), state(match)},
                                false,
                                {}};
    // The id is copied, since the row may be tapped after `matches` is gone. A finished match
    // keeps an empty `open`.
    if (!match.winner) row.open = [play, id = match.id] { play(id); };
    table.rows.push_back(std::move(row));
  }
  return table;
}

}  // namespace online
