/*
 * Turns the server's operations into parameterised SQL on pooled connections, and keeps no state
 * of its own beyond references to the two pools. A match passes through addTicket,
 * storeSubmission, a claim and settle, which writes the verdict, the board entry, the player's
 * best, the replay and the bucket counts in one transaction. boardRows reads the boards, from the
 * kept bests and bucket counts for all time or from the entries for a limited period. Those reads
 * go through boardReads_, which may be a standby; the other data goes through pool_.
 */
#include "server/Storage.h"

#include <algorithm>

#include "server/Migrations.h"
#include "server/ScoreBuckets.h"

namespace server {
namespace {

// Columns arrive as text, so "1200" becomes 1200; NULL counts as 0.
std::int64_t number(const std::optional<std::string>& column) { return column ? std::stoll(*column) : 0; }

SqlValue optionalText(const std::optional<std::string>& text) { return text ? SqlValue(*text) : SqlValue(nullptr); }

// Rows are ordered by score, best first, then date and match; equal scores
// share a rank.

// The best entry of each player on a board since a time, ranked, the
// position ordering every row.
constexpr const char* kRankedSince =
    R"(WITH best AS (SELECT player_id, match_id, score, created, ROW_NUMBER() OVER (PARTITION BY player_id
         ORDER BY score DESC, created, match_id) AS n FROM entries WHERE board = $1 AND created >= $2),
       ranked AS (SELECT player_id, match_id, score, created, RANK() OVER (ORDER BY score DESC) AS place,
         ROW_NUMBER() OVER (ORDER BY score DESC, created, match_id) AS position FROM best WHERE n = 1)
       SELECT ranked.place, ranked.player_id, players.name, ranked.score, ranked.created, ranked.match_id
       FROM ranked JOIN players ON players.id = ranked.player_id
       WHERE ranked.position > COALESCE((SELECT position FROM ranked WHERE player_id = $3) - 1 - $4, 0)
       ORDER BY ranked.position LIMIT $5)";

// All time, from the kept bests, in the index's order: the top, and the
// rows nearest a row (its score, date and match) above it, nearest first,
// and from it down. Each is an index range, never a count of the board.
constexpr const char* kTopOfBests =
    R"(SELECT bests.player_id, players.name, bests.score, bests.created, bests.match_id
       FROM bests JOIN players ON players.id = bests.player_id WHERE bests.board = $1
       ORDER BY bests.score DESC, bests.created, bests.match_id LIMIT $2)";
// Two limited index ranges, joined: the rows with the same score that come earlier, and the rows
// with a higher score. For a row of 500 dated 20, with ties dated 10 and 15 and a higher 510, a
// limit of 3 gives 15, 10, then 510. Either half may fill the limit alone, so each carries the
// full limit and the outer one cuts the sum.
constexpr const char* kBestsAboveRow =
    R"(SELECT near.player_id, players.name, near.score, near.created, near.match_id FROM (
         SELECT * FROM (SELECT player_id, score, created, match_id FROM bests WHERE board = $1 AND score = $2
           AND (created < $3 OR (created = $3 AND match_id < $4)) ORDER BY created DESC, match_id DESC LIMIT $5) AS ties
         UNION ALL SELECT * FROM (SELECT player_id, score, created, match_id FROM bests WHERE board = $1
           AND score > $2 ORDER BY score, created DESC, match_id DESC LIMIT $5) AS higher) AS near
       JOIN players ON players.id = near.player_id ORDER BY near.score, near.created DESC, near.match_id DESC LIMIT $5)";
// The mirror of the query above, except that match_id >= $4 takes in the row itself. With the
// strict < there, the two ranges meet at the row without a gap or a repeat.
constexpr const char* kBestsFromRow =
    R"(SELECT near.player_id, players.name, near.score, near.created, near.match_id FROM (
         SELECT * FROM (SELECT player_id, score, created, match_id FROM bests WHERE board = $1 AND score = $2
           AND (created > $3 OR (created = $3 AND match_id >= $4)) ORDER BY created, match_id LIMIT $5) AS ties
         UNION ALL SELECT * FROM (SELECT player_id, score, created, match_id FROM bests WHERE board = $1
           AND score < $2 ORDER BY score DESC, created, match_id LIMIT $5) AS lower) AS near
       JOIN players ON players.id = near.player_id ORDER BY near.score DESC, near.created, near.match_id LIMIT $5)";
// Of the rows with a row's score, how many come before it.
constexpr const char* kTiesBefore =
    R"(SELECT COUNT(*) FROM bests WHERE board = $1 AND score = $2
       AND (created < $3 OR (created = $3 AND match_id < $4)))";

// Counts the bests with a strictly higher score from the bucket counts, which settle keeps in step
// with bests.
std::int64_t bestsAbove(SqlConnection& connection, const std::string& board, std::int64_t score) {
  return number(connection.run(bestsAboveSql(), bestsAboveParameters(board, score))[0][0]);
}

}  // namespace

int Storage::migrate() {
  const auto connection = pool_.lease();
  // Qualified, since the plain name would find this member instead of the free function.
  return server::migrate(*connection);
}

void Storage::ping() { pool_.lease()->run("SELECT 1", {}); }

void Storage::addPlayer(const std::string& id, const std::string& tokenHash, const std::string& name,
                        std::int64_t now) {
  pool_.lease()->run("INSERT INTO players (id, token_hash, name, created) VALUES ($1, $2, $3, $4)",
                     {id, tokenHash, name, now});
}

std::optional<Player> Storage::playerByTokenHash(const std::string& tokenHash) {
  const auto rows = pool_.lease()->run("SELECT id, name FROM players WHERE token_hash = $1", {tokenHash});
  if (rows.empty()) return std::nullopt;
  return Player{*rows[0][0], *rows[0][1]};
}

void Storage::renamePlayer(const std::string& id, const std::string& name) {
  // Boards join the name from players by id, so a rename needs no change to entries or bests.
  pool_.lease()->run("UPDATE players SET name = $2 WHERE id = $1", {id, name});
}

// The submission hash and verdict are not written here: a ticket whose verdict is NULL is what
// settle takes as unsettled.
void Storage::addTicket(const Ticket& ticket) {
  pool_.lease()->run(
      "INSERT INTO matches (id, player_id, board, difficulty, level, control, seed, created, expires, daily_day)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
      {ticket.id, ticket.playerId, ticket.board, ticket.difficulty, std::int64_t{ticket.level}, ticket.control,
       ticket.seed, ticket.created, ticket.expires, optionalText(ticket.dailyDay)});
}

std::optional<Ticket> Storage::ticket(const std::string& id) {
  const auto rows = pool_.lease()->run(
      "SELECT id, player_id, board, difficulty, level, control, seed, created, expires, daily_day,"
      " submission_hash, verdict FROM matches WHERE id = $1",
      {id});
  if (rows.empty()) return std::nullopt;
  const SqlRow& row = rows[0];
  // Filled by position, so the selected columns must keep the order of Ticket's members. The last
  // three may be NULL and pass through as they are; the dereferenced ones must not be.
  return Ticket{*row[0], *row[1],        *row[2],        *row[3],        static_cast<int>(number(row[4])),
                *row[5], number(row[6]), number(row[7]), number(row[8]), row[9],
                row[10], row[11]};
}

// The order matters: the rank is worked out before the new score is stored, the verdict is written
// before the board is touched, and the bucket counts come last. Without an entry the rank stays 0
// and just the verdict and the queue change.
bool Storage::settle(const Ticket& ticket, const std::string& submissionHash, const std::optional<Entry>& entry,
                     const std::function<std::string(std::int64_t rank)>& verdict) {
  const auto connection = pool_.lease();
  SqlTransaction transaction(*connection, SqlConnection::Lock::Write);
  std::int64_t rank = 0;
  std::optional<std::int64_t> oldBest;
  if (entry) {
    // Held so that no other settling of the player's reads the best this
    // one replaces, and the bucket counts stay exact.
    connection->run(std::string("SELECT id FROM players WHERE id = $1") + connection->lockRows(), {ticket.playerId});
    const auto best =
        connection->run("SELECT score FROM bests WHERE board = $1 AND player_id = $2", {ticket.board, ticket.playerId});
    if (!best.empty()) oldBest = number(best[0][0]);
    // The place among the other players' bests: one more than those above.
    const bool ownAbove = oldBest && *oldBest > entry->score;
    // The player's own higher best must not count against the new score. With bests of 900 (their
    // own), 800 and 700, a new 750 has two above it; less their own, plus one, that is place 2.
    // Equal scores are not above, so ties share the place.
    rank = bestsAbove(*connection, ticket.board, entry->score) - (ownAbove ? 1 : 0) + 1;
  }
  // Done whether or not this call turns out to be the one that settles.
  connection->run("DELETE FROM submissions WHERE match_id = $1", {ticket.id});
  // The condition on verdict lets one caller through: RETURNING gives a row to the one that found
  // it NULL and nothing to a later one. The callback runs while the parameters are built, before
  // that is known, so its answer may be discarded.
  const auto settled = connection->run(
      "UPDATE matches SET submission_hash = $2, verdict = $3 WHERE id = $1 AND verdict IS NULL RETURNING id",
      {ticket.id, submissionHash, verdict(rank)});
  if (settled.empty()) {
    // Stored after the settling one was checked: its queue entry goes too.
    transaction.commit();
    return false;
  }
  if (entry) {
    // Shared by the two inserts below, which must list their columns in this same order.
    const std::vector<SqlValue> row = {ticket.id, ticket.board, ticket.playerId, entry->score, entry->date};
    connection->run("INSERT INTO entries (match_id, board, player_id, score, created) VALUES ($1, $2, $3, $4, $5)",
                    row);
    // Keeps one row per player and board. An equal score leaves the older row, whose earlier date
    // ranks higher.
    connection->run(
        R"(INSERT INTO bests (match_id, board, player_id, score, created) VALUES ($1, $2, $3, $4, $5)
           ON CONFLICT (board, player_id) DO UPDATE SET match_id = excluded.match_id, score = excluded.score,
           created = excluded.created WHERE excluded.score > bests.score)",
        row);
    connection->run("INSERT INTO replays (match_id, body) VALUES ($1, $2)", {ticket.id, entry->replay});
    // Every settling of a new best on the board waits for the row of its
    // widest bucket, so the counts go last before the commit, in one statement.
    if (!oldBest || entry->score > *oldBest) {
      // The condition around this matches the upsert's WHERE, so the counts move exactly when the
      // row in bests does; if the two differed, ranks would drift from the board. A null pointer
      // stands for a player with no best so far.
      const auto changes = bucketChanges(oldBest ? &*oldBest : nullptr, entry->score);
      connection->run(addToCountsSql(changes.size()), addToCountsParameters(ticket.board, changes));
    }
  }
  transaction.commit();
  return true;
}

// No transaction is opened, so the insert is committed before the hash is read back. The first
// replay stored wins: after hash A, a call with hash B changes nothing and returns A, by which the
// caller can tell that its own was not kept. The row can be missing when a settling deleted it
// between the two statements.
std::optional<std::string> Storage::storeSubmission(const std::string& matchId, const std::string& hash,
                                                    std::int64_t score, const std::string& replay, std::int64_t now) {
  const auto connection = pool_.lease();
  connection->run(
      "INSERT INTO submissions (match_id, submission_hash, score, body, created) VALUES ($1, $2, $3, $4, $5)"
      " ON CONFLICT (match_id) DO NOTHING",
      {matchId, hash, score, replay, now});
  const auto stored = connection->run("SELECT submission_hash FROM submissions WHERE match_id = $1", {matchId});
  if (stored.empty()) return std::nullopt;
  return stored[0][0];
}

std::optional<std::string> Storage::pendingSubmission(const std::string& matchId) {
  const auto rows = pool_.lease()->run("SELECT submission_hash FROM submissions WHERE match_id = $1", {matchId});
  if (rows.empty()) return std::nullopt;
  return rows[0][0];
}

// Picking and marking happen in one UPDATE, so that two workers do not take the same row. A claim
// made at 1000 until 1060 still holds at 1060 and can be taken over at 1061. Ordering by
// claim_expires first puts released rows, which have 0, ahead of those whose claim ran out, so a
// replay that keeps failing its worker does not hold up the others.
std::optional<Submission> Storage::claimOldestSubmission(std::int64_t now, std::int64_t until,
                                                         std::int64_t storedBefore) {
  std::vector<SqlRow> claimed;
  {
    // The inner block gives the connection back before claimedSubmission leases one to read the
    // ticket.
    const auto connection = pool_.lease();
    claimed = connection->run(
        std::string("UPDATE submissions SET claim_expires = $2 WHERE match_id = (SELECT match_id FROM submissions"
                    " WHERE claim_expires < $1 AND created < $3 ORDER BY claim_expires, created LIMIT 1") +
            connection->skipLocked() + ") RETURNING match_id, submission_hash, score, body",
        {now, until, storedBefore});
  }
  return claimedSubmission(claimed);
}

// Nothing comes back both when no replay is stored for the match and when another claim still
// holds it.
std::optional<Submission> Storage::claimSubmission(const std::string& matchId, std::int64_t now, std::int64_t until) {
  return claimedSubmission(
      pool_.lease()->run("UPDATE submissions SET claim_expires = $2 WHERE match_id = $3 AND claim_expires < $1"
                         " RETURNING match_id, submission_hash, score, body",
                         {now, until, matchId}));
}

// Expects the columns in the order of the RETURNING lists above. The row is already marked as
// claimed by the time its ticket is read.
std::optional<Submission> Storage::claimedSubmission(const std::vector<SqlRow>& claimed) {
  if (claimed.empty()) return std::nullopt;
  auto claimedTicket = ticket(*claimed[0][0]);
  if (!claimedTicket) return std::nullopt;
  return Submission{std::move(*claimedTicket), *claimed[0][1], number(claimed[0][2]), *claimed[0][3]};
}

void Storage::releaseSubmission(const std::string& matchId) {
  // 0 lies before any current time, so the next claim's comparison succeeds.
  pool_.lease()->run("UPDATE submissions SET claim_expires = 0 WHERE match_id = $1", {matchId});
}

// Claimed submissions count too, since a claim marks the row and settle is what removes it.
std::int64_t Storage::pendingSubmissions() {
  return number(pool_.lease()->run("SELECT COUNT(*) FROM submissions", {})[0][0]);
}

std::optional<double> Storage::standbyLagSeconds() {
  // The constructor binds both references to one pool when there is no standby. This return also
  // keeps the PostgreSQL functions below away from an SQLite connection.
  if (&boardReads_ == &pool_) return std::nullopt;
  // The last replayed commit's age only while WAL waits to be replayed: an idle primary sends none.
  const auto lag = boardReads_.lease()->run(
      "SELECT CASE WHEN NOT pg_is_in_recovery() OR pg_last_wal_receive_lsn() = pg_last_wal_replay_lsn() THEN 0"
      " ELSE COALESCE(EXTRACT(EPOCH FROM now() - pg_last_xact_replay_timestamp()), 0) END",
      {})[0][0];
  // The seconds come as text with a fraction, such as "2.5".
  return std::stod(lag.value_or("0"));
}

// A positive since ranks the period's entries within the query; 0 or less means all time, where
// the rows come from bests and the ranks are worked out here.
std::vector<BoardRow> Storage::boardRows(const std::string& board, std::int64_t since, std::int64_t limit,
                                         const std::optional<std::string>& around) {
  const auto connection = boardReads_.lease();
  std::vector<BoardRow> result;
  // The columns from `at` on: player, name, score, date, match.
  const auto add = [&result](const std::vector<SqlRow>& rows, std::size_t at) {
    for (const SqlRow& row : rows)
      result.push_back({0, *row[at], *row[at + 1], number(row[at + 2]), number(row[at + 3]), *row[at + 4]});
  };
  if (since > 0) {
    // For a player at position 40 and a limit of 10, the query takes positions above 40 - 1 - 5 =
    // 34, so 35 to 44. At position 3 the bound is negative and the list starts from the top, as it
    // does when the player has no row or none was asked for.
    const auto rows = connection->run(kRankedSince, {board, since, optionalText(around), limit / 2, limit});
    // Column 0 holds the place, so the row's own columns start at 1; the loop after it fills in
    // the ranks.
    add(rows, 1);
    for (std::size_t i = 0; i < rows.size(); ++i) result[i].rank = number(rows[i][0]);
    return result;
  }
  std::int64_t before = 0;  // rows on the board above the first one listed
  const auto mine = around ? connection->run(
                                 "SELECT score, created, match_id FROM bests WHERE board = $1"
                                 " AND player_id = $2",
                                 {board, *around})
                           : std::vector<SqlRow>{};
  if (mine.empty()) {
    add(connection->run(kTopOfBests, {board, limit}), 0);
  } else {
    // Bound as $1 to $4 in the three statements that look around this row; withLimit adds $5 for
    // the two that need it.
    const std::vector<SqlValue> row = {board, number(mine[0][0]), number(mine[0][1]), *mine[0][2]};
    auto withLimit = [&row](std::int64_t rows) {
      auto parameters = row;
      parameters.emplace_back(rows);
      return parameters;
    };
    auto above = connection->run(kBestsAboveRow, withLimit(limit / 2));
    // The query gives the nearest row first, while the list runs from the best down.
    std::reverse(above.begin(), above.end());
    add(above, 0);
    // Takes what the rows above left of the limit: with 10 wanted and 2 above, 8 come from the
    // player's row down.
    add(connection->run(kBestsFromRow, withLimit(limit - static_cast<std::int64_t>(above.size()))), 0);
    // With 5 higher bests and 1 earlier tie, 6 rows precede the player's; if 5 of them are listed,
    // 1 lies above the list.
    before = bestsAbove(*connection, board, number(mine[0][0])) + number(connection->run(kTiesBefore, row)[0][0]) -
             static_cast<std::int64_t>(above.size());
  }
  // Equal scores share a rank: the first row's is one more than the bests
  // above its score, and each new score's is its place in the order.
  for (std::size_t i = 0; i < result.size(); ++i) {
    // Take a board of 800, 750, 700, 700, 700, 650 listed from its fourth row, so before is 3. The
    // first row's tie lies off the list, so its rank comes from the bests above 700: 2 + 1 = 3.
    // The next 700 copies it, and 650 gets 3 + 2 + 1 = 6. The position serves as rank just where
    // the score drops, because the rows before it are then exactly the higher ones.
    if (i > 0 && result[i].score == result[i - 1].score)
      result[i].rank = result[i - 1].rank;
    else
      result[i].rank = i == 0 ? bestsAbove(*connection, board, result[0].score) + 1
                              : before + static_cast<std::int64_t>(i) + 1;
  }
  return result;
}

std::optional<std::string> Storage::replay(const std::string& matchId) {
  // settle writes a replay along with an entry, so a ticket settled without one has nothing here.
  const auto rows = pool_.lease()->run("SELECT body FROM replays WHERE match_id = $1", {matchId});
  if (rows.empty()) return std::nullopt;
  return rows[0][0];
}

DailyChallenge Storage::dailyChallenge(const DailyChallenge& candidate) {
  const auto connection = pool_.lease();
  const std::string select = "SELECT day, difficulty, level, seed FROM daily_challenges WHERE day = $1";
  auto rows = connection->run(select, {candidate.day});
  // Written once a day, by the first instance asked; read every other time.
  if (rows.empty()) {
    connection->run(
        "INSERT INTO daily_challenges (day, difficulty, level, seed) VALUES ($1, $2, $3, $4)"
        " ON CONFLICT (day) DO NOTHING",
        {candidate.day, candidate.difficulty, std::int64_t{candidate.level}, candidate.seed});
    // Read back rather than returning the candidate: when two instances insert at once, one insert
    // does nothing, and both must answer with the challenge that was kept.
    rows = connection->run(select, {candidate.day});
  }
  return {*rows[0][0], *rows[0][1], static_cast<int>(number(rows[0][2])), number(rows[0][3])};
}

// The insert and the increment are one statement, so simultaneous requests are not lost and get
// different counts. The first request of a period returns 1.
std::int64_t Storage::countRequest(const std::string& subject, std::int64_t period) {
  const auto rows = pool_.lease()->run(
      "INSERT INTO request_counts (subject, period, requests) VALUES ($1, $2, 1) ON CONFLICT (subject, period)"
      " DO UPDATE SET requests = request_counts.requests + 1 RETURNING requests",
      {subject, period});
  return number(rows[0][0]);
}

void Storage::forgetRequestsBefore(std::int64_t period) {
  // The given period itself is kept: 120 deletes 119 and earlier.
  pool_.lease()->run("DELETE FROM request_counts WHERE period < $1", {period});
}

}  // namespace server
