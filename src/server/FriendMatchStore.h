// The matches two players play by link, and their accepted turns, in the
// database and nowhere else, as everything the server keeps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"

namespace server {

struct FriendSide {
  std::string playerId;  // empty while nobody has joined
  std::string name;
  std::string control;  // "swipe" or "bars"
};

struct FriendMatch {
  std::string id;
  std::string linkHash;    // of the link's secret
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  int level = 1;
  std::int64_t seed = 1;
  std::array<FriendSide, 2> sides;    // One, the creator, then Two
  int turns = 0;                      // accepted
  std::int64_t frames = 0;            // where the last accepted turn handed over
  std::int64_t turnSince = 0;         // Unix seconds: the due turn's clock starts
  std::optional<std::string> winner;  // "One", "Two" or "Draw", once over
  std::optional<std::string> ending;  // "played", "resigned" or "forfeit", once over
  std::int64_t created = 0;

  bool joined() const { return !sides[1].playerId.empty(); }
  // 0 or 1 for a player of the match, else -1.
  int sideOf(const std::string& playerId) const;
};

struct FriendTurn {
  int turn = 0;
  std::string hash;  // of its input, frames and lines
  std::string input;
  std::int64_t frames = 0;
  std::vector<std::string> lines;  // the match lines it reached
};

enum class TurnStored : std::uint8_t { Added, Taken, OutOfOrder, Over };

class FriendMatchStore {
 public:
  explicit FriendMatchStore(ConnectionPool& pool) : pool_(pool) {}

  // Each throws SqlError when the database fails.
  void add(const FriendMatch& match);
  std::optional<FriendMatch> match(const std::string& id);
  // Side Two's, unless someone has it already; false then.
  bool join(const std::string& id, const FriendSide& side, std::int64_t now);
  // The accepted turns after `after`, in order.
  std::vector<FriendTurn> turns(const std::string& id, int after);
  // Adds the next turn, moving the match on (and ending it after an "end"
  // line) in one transaction; Taken when that turn is in already.
  TurnStored addTurn(const std::string& id, const FriendTurn& turn, std::int64_t now);
  // Ends a match that is not over yet; false when it was.
  bool finish(const std::string& id, const std::string& winner, const std::string& ending);
  // Ends every match whose due turn was not taken since `before`: its
  // thrower forfeits.
  void forfeitDue(std::int64_t before);
  // The player's newest matches, running and finished.
  std::vector<FriendMatch> playerMatches(const std::string& playerId, std::int64_t limit);

 private:
  ConnectionPool& pool_;
};

}  // namespace server
