#include "server/Migrations.h"

#include <array>
#include <string>
#include <vector>

namespace server {
namespace {

struct Migration {
  int version;
  std::vector<std::string> statements;  // one statement each: PostgreSQL prepares them one by one
};

// Times are Unix seconds (UTC). SQLite reads BIGINT as an integer column.
const std::array kMigrations = {
    Migration{1,
              {
                  R"(CREATE TABLE players (id TEXT PRIMARY KEY, token_hash TEXT NOT NULL UNIQUE,
                       name TEXT NOT NULL, created BIGINT NOT NULL))",
                  // A ticket for one ranked match; settled once, with the verdict as the answer's JSON.
                  R"(CREATE TABLE matches (id TEXT PRIMARY KEY, player_id TEXT NOT NULL REFERENCES players (id),
                       board TEXT NOT NULL, difficulty TEXT NOT NULL, level INTEGER NOT NULL, control TEXT NOT NULL,
                       seed BIGINT NOT NULL, created BIGINT NOT NULL, expires BIGINT NOT NULL, daily_day TEXT,
                       submission_hash TEXT, verdict TEXT))",
                  // One daily-challenge ticket per player and day.
                  R"(CREATE UNIQUE INDEX matches_daily ON matches (player_id, daily_day)
                       WHERE daily_day IS NOT NULL)",
                  R"(CREATE TABLE entries (match_id TEXT PRIMARY KEY REFERENCES matches (id), board TEXT NOT NULL,
                       player_id TEXT NOT NULL REFERENCES players (id), score BIGINT NOT NULL,
                       created BIGINT NOT NULL))",
                  "CREATE INDEX entries_board ON entries (board, created)",
                  "CREATE TABLE replays (match_id TEXT PRIMARY KEY REFERENCES matches (id), body TEXT NOT NULL)",
                  R"(CREATE TABLE daily_challenges (day TEXT PRIMARY KEY, difficulty TEXT NOT NULL,
                       level INTEGER NOT NULL, seed BIGINT NOT NULL))",
                  // Requests counted per subject (an address or a player) and minute.
                  R"(CREATE TABLE request_counts (subject TEXT NOT NULL, period BIGINT NOT NULL,
                       requests BIGINT NOT NULL, PRIMARY KEY (subject, period)))",
              }},
    // Each player's best on each board, kept as scores arrive, so the all-time
    // board is an index scan instead of a ranking of every entry.
    Migration{2,
              {
                  R"(CREATE TABLE bests (board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players (id),
                       match_id TEXT NOT NULL REFERENCES matches (id), score BIGINT NOT NULL,
                       created BIGINT NOT NULL, PRIMARY KEY (board, player_id)))",
                  "CREATE INDEX bests_order ON bests (board, score DESC, created, match_id)",
                  R"(INSERT INTO bests (board, player_id, match_id, score, created)
                       SELECT board, player_id, match_id, score, created FROM (SELECT board, player_id, match_id,
                       score, created, ROW_NUMBER() OVER (PARTITION BY board, player_id
                       ORDER BY score DESC, created, match_id) AS n FROM entries) AS ranked WHERE n = 1)",
              }},
    // Replays stored before they are checked, so no instance's crash loses
    // one: a worker claims one until `claim_expires`, and settling the match
    // removes it.
    Migration{3,
              {
                  R"(CREATE TABLE submissions (match_id TEXT PRIMARY KEY REFERENCES matches (id),
                       submission_hash TEXT NOT NULL, score BIGINT NOT NULL, body TEXT NOT NULL,
                       created BIGINT NOT NULL, claim_expires BIGINT NOT NULL DEFAULT 0))",
                  "CREATE INDEX submissions_due ON submissions (claim_expires, created)",
              }},
    // How many bests each bucket of scores holds, at the widths ScoreBuckets
    // names, so a rank is a sum over a few buckets instead of a count of rows.
    Migration{4,
              {
                  R"(CREATE TABLE score_counts (board TEXT NOT NULL, shift INTEGER NOT NULL, bucket BIGINT NOT NULL,
                       players BIGINT NOT NULL, PRIMARY KEY (board, shift, bucket)))",
                  R"(INSERT INTO score_counts (board, shift, bucket, players)
                       SELECT board, 0, score, COUNT(*) FROM bests GROUP BY board, score
                       UNION ALL SELECT board, 8, score >> 8, COUNT(*) FROM bests GROUP BY board, score >> 8
                       UNION ALL SELECT board, 16, score >> 16, COUNT(*) FROM bests GROUP BY board, score >> 16
                       UNION ALL SELECT board, 24, score >> 24, COUNT(*) FROM bests GROUP BY board, score >> 24
                       UNION ALL SELECT board, 32, score >> 32, COUNT(*) FROM bests GROUP BY board, score >> 32)",
              }},
    // Matches between two players by link, and their accepted turns, each
    // the next piece of the match's input. `turn_since` starts the clock of
    // the turn that is due; `winner` is "One", "Two" or "Draw" once over.
    Migration{5,
              {
                  R"(CREATE TABLE friend_matches (id TEXT PRIMARY KEY, link_hash TEXT NOT NULL,
                       difficulty TEXT NOT NULL, level INTEGER NOT NULL, seed BIGINT NOT NULL,
                       one_id TEXT NOT NULL REFERENCES players (id), one_name TEXT NOT NULL, one_control TEXT NOT NULL,
                       two_id TEXT REFERENCES players (id), two_name TEXT, two_control TEXT,
                       turns INTEGER NOT NULL DEFAULT 0, frames BIGINT NOT NULL DEFAULT 0,
                       turn_since BIGINT NOT NULL, winner TEXT, ending TEXT, created BIGINT NOT NULL))",
                  "CREATE INDEX friend_matches_one ON friend_matches (one_id, created)",
                  "CREATE INDEX friend_matches_two ON friend_matches (two_id, created)",
                  "CREATE INDEX friend_matches_due ON friend_matches (turn_since) WHERE winner IS NULL",
                  R"(CREATE TABLE friend_turns (match_id TEXT NOT NULL REFERENCES friend_matches (id),
                       turn INTEGER NOT NULL, hash TEXT NOT NULL, input TEXT NOT NULL, frames BIGINT NOT NULL,
                       lines TEXT NOT NULL, created BIGINT NOT NULL, PRIMARY KEY (match_id, turn)))",
              }},
};

}  // namespace

int migrate(SqlConnection& connection) {
  int version = 0;
  for (const Migration& migration : kMigrations) {
    SqlTransaction transaction(connection, SqlConnection::Lock::Alone);
    connection.run("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)", {});
    const auto done = connection.run("SELECT version FROM schema_migrations WHERE version = $1",
                                     {static_cast<std::int64_t>(migration.version)});
    if (done.empty()) {
      for (const std::string& statement : migration.statements) connection.run(statement, {});
      connection.run("INSERT INTO schema_migrations (version) VALUES ($1)",
                     {static_cast<std::int64_t>(migration.version)});
    }
    transaction.commit();
    version = migration.version;
  }
  return version;
}

}  // namespace server
