#include "platform/online/FriendMatchTable.h"

#include <iterator>

namespace online {
namespace {

constexpr const char* kSideNames[] = {"One", "Two"};

// Empty while no friend has joined.
const std::string& opponent(const FriendMatchView& match) { return match.names[1 - match.you]; }

std::string state(const FriendMatchView& match) {
  if (match.winner) {
    const std::string ending = match.ending && *match.ending != "played" ? " (" + *match.ending + ")" : "";
    if (*match.winner == "Draw") return "Draw" + ending;
    return (*match.winner == kSideNames[match.you] ? std::string("You") : opponent(match)) + " won" + ending;
  }
  // Side One throws the odd turns.
  if (match.turns % 2 == match.you) return "Your turn";
  return opponent(match).empty() ? "waiting for a friend" : opponent(match) + "'s turn";
}

}  // namespace

engine::ServiceTable friendMatchTable(const std::vector<FriendMatchView>& matches, const FriendMatchTap& play,
                                      const FriendMatchTap& shareReplay) {
  engine::ServiceTable table{"Matches", {"Against", "Level", "Now"}, {}, "No matches yet"};
  // "waiting for a friend" and "You won (resigned)" each need a wide column.
  table.columnWidths = {315, 170, 305};
  std::vector<engine::ServiceTableRow> finished;
  for (const FriendMatchView& match : matches) {
    engine::ServiceTableRow row{{opponent(match).empty() ? "waiting for a friend" : opponent(match),
                                 match.difficulty + " " + std::to_string(match.level), state(match)},
                                false,
                                [tap = match.winner ? shareReplay : play, id = match.id] { tap(id); }};
    (match.winner ? finished : table.rows).push_back(std::move(row));
  }
  if (!finished.empty()) table.rows.push_back({{"Finished: a tap shares the replay"}, false, {}});
  std::move(finished.begin(), finished.end(), std::back_inserter(table.rows));
  return table;
}

}  // namespace online
