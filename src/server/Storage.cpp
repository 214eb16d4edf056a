#include "server/Storage.h"

#include <algorithm>

#include "server/Migrations.h"

namespace server {
namespace {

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

// All time, from the kept bests: a page in the index's order, each row's
// rank counted above it.
constexpr const char* kPageOfBests =
    R"(SELECT (SELECT COUNT(*) FROM bests AS above WHERE above.board = bests.board AND above.score > bests.score) + 1,
         bests.player_id, players.name, bests.score, bests.created, bests.match_id
       FROM bests JOIN players ON players.id = bests.player_id WHERE bests.board = $1
       ORDER BY bests.score DESC, bests.created, bests.match_id LIMIT $2 OFFSET $3)";
// How many rows come before the player's own.
constexpr const char* kRowsBefore =
    R"(SELECT COUNT(*) FROM bests AS other JOIN bests AS mine ON mine.board = other.board AND mine.player_id = $2
       WHERE other.board = $1 AND (other.score > mine.score OR (other.score = mine.score AND
         (other.created < mine.created OR (other.created = mine.created AND other.match_id < mine.match_id)))))";

}  // namespace

int Storage::migrate() {
  const auto connection = pool_.lease();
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
  pool_.lease()->run("UPDATE players SET name = $2 WHERE id = $1", {id, name});
}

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
  return Ticket{*row[0], *row[1],        *row[2],        *row[3],        static_cast<int>(number(row[4])),
                *row[5], number(row[6]), number(row[7]), number(row[8]), row[9],
                row[10], row[11]};
}

bool Storage::settle(const Ticket& ticket, const std::string& submissionHash, const std::optional<Entry>& entry,
                     const std::function<std::string(std::int64_t rank)>& verdict) {
  const auto connection = pool_.lease();
  SqlTransaction transaction(*connection, SqlConnection::Lock::Write);
  std::int64_t rank = 0;
  if (entry) {
    // The place among the other players' bests: one more than those above.
    const auto above = connection->run("SELECT COUNT(*) FROM bests WHERE board = $1 AND score > $2 AND player_id <> $3",
                                       {ticket.board, entry->score, ticket.playerId});
    rank = number(above[0][0]) + 1;
  }
  connection->run("DELETE FROM submissions WHERE match_id = $1", {ticket.id});
  const auto settled = connection->run(
      "UPDATE matches SET submission_hash = $2, verdict = $3 WHERE id = $1 AND verdict IS NULL RETURNING id",
      {ticket.id, submissionHash, verdict(rank)});
  if (settled.empty()) {
    // Stored after the settling one was checked: its queue entry goes too.
    transaction.commit();
    return false;
  }
  if (entry) {
    const std::vector<SqlValue> row = {ticket.id, ticket.board, ticket.playerId, entry->score, entry->date};
    connection->run("INSERT INTO entries (match_id, board, player_id, score, created) VALUES ($1, $2, $3, $4, $5)",
                    row);
    connection->run(
        R"(INSERT INTO bests (match_id, board, player_id, score, created) VALUES ($1, $2, $3, $4, $5)
           ON CONFLICT (board, player_id) DO UPDATE SET match_id = excluded.match_id, score = excluded.score,
           created = excluded.created WHERE excluded.score > bests.score)",
        row);
    connection->run("INSERT INTO replays (match_id, body) VALUES ($1, $2)", {ticket.id, entry->replay});
  }
  transaction.commit();
  return true;
}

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

std::optional<Submission> Storage::claimSubmission(std::int64_t now, std::int64_t until) {
  std::vector<SqlRow> claimed;
  {
    const auto connection = pool_.lease();
    claimed = connection->run(
        std::string("UPDATE submissions SET claim_expires = $2 WHERE match_id = (SELECT match_id FROM submissions"
                    " WHERE claim_expires < $1 ORDER BY claim_expires, created LIMIT 1") +
            connection->skipLocked() + ") RETURNING match_id, submission_hash, score, body",
        {now, until});
  }
  if (claimed.empty()) return std::nullopt;
  auto claimedTicket = ticket(*claimed[0][0]);
  if (!claimedTicket) return std::nullopt;
  return Submission{std::move(*claimedTicket), *claimed[0][1], number(claimed[0][2]), *claimed[0][3]};
}

void Storage::releaseSubmission(const std::string& matchId) {
  pool_.lease()->run("UPDATE submissions SET claim_expires = 0 WHERE match_id = $1", {matchId});
}

std::int64_t Storage::pendingSubmissions() {
  return number(pool_.lease()->run("SELECT COUNT(*) FROM submissions", {})[0][0]);
}

std::vector<BoardRow> Storage::boardRows(const std::string& board, std::int64_t since, std::int64_t limit,
                                         const std::optional<std::string>& around) {
  const auto connection = pool_.lease();
  std::vector<SqlRow> rows;
  if (since > 0) {
    rows = connection->run(kRankedSince, {board, since, optionalText(around), limit / 2, limit});
  } else {
    std::int64_t skip = 0;
    if (around)
      skip = std::max<std::int64_t>(0, number(connection->run(kRowsBefore, {board, *around})[0][0]) - limit / 2);
    rows = connection->run(kPageOfBests, {board, limit, skip});
  }
  std::vector<BoardRow> result;
  result.reserve(rows.size());
  for (const SqlRow& row : rows)
    result.push_back({number(row[0]), *row[1], *row[2], number(row[3]), number(row[4]), *row[5]});
  return result;
}

std::optional<std::string> Storage::replay(const std::string& matchId) {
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
    rows = connection->run(select, {candidate.day});
  }
  return {*rows[0][0], *rows[0][1], static_cast<int>(number(rows[0][2])), number(rows[0][3])};
}

std::int64_t Storage::countRequest(const std::string& subject, std::int64_t period) {
  const auto rows = pool_.lease()->run(
      "INSERT INTO request_counts (subject, period, requests) VALUES ($1, $2, 1) ON CONFLICT (subject, period)"
      " DO UPDATE SET requests = request_counts.requests + 1 RETURNING requests",
      {subject, period});
  return number(rows[0][0]);
}

void Storage::forgetRequestsBefore(std::int64_t period) {
  pool_.lease()->run("DELETE FROM request_counts WHERE period < $1", {period});
}

}  // namespace server
