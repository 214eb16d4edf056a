// Everything the server keeps, in the database and nowhere else, so that
// instances are interchangeable: players, match tickets and their verdicts,
// board entries, replays, the daily challenges and the request counts. The
// SQL is written once for both engines.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/ConnectionPool.h"

namespace server {

inline constexpr const char* kDailyBoard = "daily";  // the id that lists today's daily board

struct Player {
  std::string id;
  std::string name;
};

struct Ticket {
  std::string id;
  std::string playerId;
  std::string board;
  std::string difficulty;  // "Easy", "Medium" or "Hard"
  int level = 1;
  std::string control;  // "swipe" or "bars"
  std::int64_t seed = 1;
  std::int64_t created = 0;  // Unix seconds
  std::int64_t expires = 0;
  std::optional<std::string> dailyDay;        // "YYYY-MM-DD" of a daily challenge's ticket
  std::optional<std::string> submissionHash;  // of the settling replay and its claimed score
  std::optional<std::string> verdict;         // the settled answer, as JSON

  // The board's id as the boards' list names it.
  std::string listedBoard() const { return dailyDay ? kDailyBoard : board; }
};

// A stored replay that waits for its check.
struct Submission {
  Ticket ticket;
  std::string hash;        // of the replay and its claimed score
  std::int64_t score = 0;  // claimed
  std::string replay;
};

struct BoardRow {
  std::int64_t rank = 0;
  std::string playerId;
  std::string name;
  std::int64_t score = 0;
  std::int64_t date = 0;  // Unix seconds
  std::string replay;     // the match whose replay it is
};

struct DailyChallenge {
  std::string day;  // "YYYY-MM-DD", UTC
  std::string difficulty;
  int level = 1;
  std::int64_t seed = 1;
};

// What settling a ticket with an accepted replay adds to its board.
struct Entry {
  std::int64_t score = 0;
  std::int64_t date = 0;  // Unix seconds
  std::string replay;     // the file
};

class Storage {
 public:
  // `boardReads`: a standby's connections for the boards; the primary's without one.
  explicit Storage(ConnectionPool& pool, ConnectionPool* boardReads = nullptr)
      : pool_(pool), boardReads_(boardReads ? *boardReads : pool) {}

  // Brings the schema up to date; returns its version.
  int migrate();

  // Each throws SqlError when the database fails.
  void ping();
  void addPlayer(const std::string& id, const std::string& tokenHash, const std::string& name, std::int64_t now);
  std::optional<Player> playerByTokenHash(const std::string& tokenHash);
  void renamePlayer(const std::string& id, const std::string& name);

  // Throws SqlError with conflict() for a second daily ticket of the day.
  void addTicket(const Ticket& ticket);
  std::optional<Ticket> ticket(const std::string& id);
  // Stores a replay for an unsettled ticket, unless one is stored already,
  // and commits it; returns the hash of the one stored, or nothing when the
  // ticket was settled meanwhile.
  std::optional<std::string> storeSubmission(const std::string& matchId, const std::string& hash, std::int64_t score,
                                             const std::string& replay, std::int64_t now);
  // The stored replay's hash while it waits for its check.
  std::optional<std::string> pendingSubmission(const std::string& matchId);
  // The oldest submission stored before `storedBefore` that nobody holds
  // (or whose holder's claim ran out before `now`), held until `until`.
  std::optional<Submission> claimOldestSubmission(std::int64_t now, std::int64_t until, std::int64_t storedBefore);
  // The match's submission, held until `until`, when nobody holds it.
  std::optional<Submission> claimSubmission(const std::string& matchId, std::int64_t now, std::int64_t until);
  // Lets another worker take it at once.
  void releaseSubmission(const std::string& matchId);
  std::int64_t pendingSubmissions();
  // How many seconds the board reads' standby is behind the primary (0
  // when it has replayed all it received, or was promoted); nothing
  // without a standby.
  std::optional<double> standbyLagSeconds();

  // Settles an unsettled ticket with `verdict` (and, when accepted, its
  // entry), all or nothing, and takes its submission off the queue; false
  // when another worker settled it first.
  // `rankAnswer` is called inside the transaction with the place the score
  // takes on the board, to make the verdict that names it.
  bool settle(const Ticket& ticket, const std::string& submissionHash, const std::optional<Entry>& entry,
              const std::function<std::string(std::int64_t rank)>& verdict);

  // Each player's best row on `board` since `since`, best first, `limit`
  // of them from the top; with `around`, from `limit / 2` rows above that
  // player's row (from the top when the player has none).
  std::vector<BoardRow> boardRows(const std::string& board, std::int64_t since, std::int64_t limit,
                                  const std::optional<std::string>& around);
  std::optional<std::string> replay(const std::string& matchId);

  // The day's challenge: `candidate` when it is the first asked for that day.
  DailyChallenge dailyChallenge(const DailyChallenge& candidate);

  // Counts one more request of `subject` in `period`; returns the count.
  std::int64_t countRequest(const std::string& subject, std::int64_t period);
  void forgetRequestsBefore(std::int64_t period);

 private:
  // The submission of a claim's row (match, hash, score, body), with its ticket.
  std::optional<Submission> claimedSubmission(const std::vector<SqlRow>& claimed);

  ConnectionPool& pool_;
  ConnectionPool& boardReads_;
};

}  // namespace server
