/*
 * Keeps matches and their turns in two tables, borrowing a pooled connection for each call. Rows
 * become FriendMatch and FriendTurn values here, so callers hold snapshots that can go stale.
 * Joins and endings therefore put their condition in the UPDATE itself and tell from the returned
 * row whether it applied. Adding a turn needs several statements, so it reads the match with the
 * write lock, checks it and moves it on in one transaction.
 */
#include "server/FriendMatchStore.h"

#include <sstream>

namespace server {
namespace {

// matchFrom reads these by position: a column added or moved here needs its indexes changed too.
constexpr const char* kMatchColumns =
    "id, link_hash, difficulty, level, seed, one_id, one_name, one_control, two_id, two_name, two_control, turns,"
    " frames, turn_since, winner, ending, created";

// NULL reads as 0; text that does not start with a number makes stoll throw.
std::int64_t number(const std::optional<std::string>& column) { return column ? std::stoll(*column) : 0; }

FriendMatch matchFrom(const SqlRow& row) {
  FriendMatch match;
  match.id = *row[0];
  match.linkHash = *row[1];
  match.difficulty = *row[2];
  match.level = static_cast<int>(number(row[3]));
  match.seed = number(row[4]);
  match.sides[0] = {*row[5], *row[6], *row[7]};
  // These columns are NULL until someone joins, and the empty player id is what joined() tests.
  match.sides[1] = {row[8].value_or(""), row[9].value_or(""), row[10].value_or("")};
  match.turns = static_cast<int>(number(row[11]));
  match.frames = number(row[12]);
  match.turnSince = number(row[13]);
  match.winner = row[14];
  match.ending = row[15];
  match.created = number(row[16]);
  return match;
}

// Each line ends in a newline, which splitLines undoes: "a" and "b" are stored as "a\nb\n" and
// come back as two lines, and no lines as empty text. A line must not contain a newline itself.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace

int FriendMatch::sideOf(const std::string& playerId) const {
  if (sides[0].playerId == playerId) return 0;
  // An untaken side has an empty id, so without this test an empty player id would count as side
  // Two.
  if (!playerId.empty() && sides[1].playerId == playerId) return 1;
  return -1;
}

void FriendMatchStore::add(const FriendMatch& match) {
  pool_.lease()->run(
      "INSERT INTO friend_matches (id, link_hash, difficulty, level, seed, one_id, one_name, one_control,"
      " turn_since, created) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
      {match.id, match.linkHash, match.difficulty, std::int64_t{match.level}, match.seed, match.sides[0].playerId,
       match.sides[0].name, match.sides[0].control, match.turnSince, match.created});
}

std::optional<FriendMatch> FriendMatchStore::match(const std::string& id) {
  const auto rows =
      pool_.lease()->run(std::string("SELECT ") + kMatchColumns + " FROM friend_matches WHERE id = $1", {id});
  if (rows.empty()) return std::nullopt;
  return matchFrom(rows[0]);
}

bool FriendMatchStore::join(const std::string& id, const FriendSide& side, std::int64_t now) {
  // The clock of a turn due to side Two starts when someone can take it.
  return !pool_.lease()
              ->run(
                  "UPDATE friend_matches SET two_id = $2, two_name = $3, two_control = $4, turn_since = $5"
                  " WHERE id = $1 AND two_id IS NULL AND winner IS NULL RETURNING id",
                  {id, side.playerId, side.name, side.control, now})
              .empty();
}

std::vector<FriendTurn> FriendMatchStore::turns(const std::string& id, int after) {
  const auto rows = pool_.lease()->run(
      "SELECT turn, hash, input, frames, lines FROM friend_turns WHERE match_id = $1 AND turn > $2 ORDER BY turn",
      {id, std::int64_t{after}});
  std::vector<FriendTurn> turns;
  turns.reserve(rows.size());
  for (const SqlRow& row : rows)
    turns.push_back({static_cast<int>(number(row[0])), *row[1], *row[2], number(row[3]), splitLines(*row[4])});
  return turns;
}

// The checks run in a fixed order. A turn already in is Taken even when the match has ended, so
// its sender can be given the stored answer. After that, only the turn right after the count fits:
// with 4 stored, turn 5 is added and turn 6 is OutOfOrder.
TurnStored FriendMatchStore::addTurn(const std::string& id, const FriendTurn& turn, std::int64_t now) {
  const auto connection = pool_.lease();
  SqlTransaction transaction(*connection, SqlConnection::Lock::Write);
  const auto rows = connection->run(
      std::string("SELECT turns, winner FROM friend_matches WHERE id = $1") + connection->lockRows(), {id});
  // A match that is not there takes no turns, and is reported like one that has ended.
  if (rows.empty()) return TurnStored::Over;
  const auto taken = number(rows[0][0]);
  if (taken >= turn.turn) return TurnStored::Taken;
  if (rows[0][1]) return TurnStored::Over;
  if (taken != turn.turn - 1) return TurnStored::OutOfOrder;
  connection->run(
      "INSERT INTO friend_turns (match_id, turn, hash, input, frames, lines, created)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7)",
      {id, std::int64_t{turn.turn}, turn.hash, turn.input, turn.frames, joinLines(turn.lines), now});
  // The last line tells whether the match ended, and what follows "end " is the winner: "end Two"
  // stores "Two". The caller must pass at least one line.
  const std::string& last = turn.lines.back();
  const bool ends = last.starts_with("end ");
  connection->run(
      "UPDATE friend_matches SET turns = $2, frames = $3, turn_since = $4, winner = $5, ending = $6 WHERE id = $1",
      {id, std::int64_t{turn.turn}, turn.frames, now, ends ? SqlValue(last.substr(4)) : SqlValue(nullptr),
       ends ? SqlValue("played") : SqlValue(nullptr)});
  transaction.commit();
  return TurnStored::Added;
}

// The first ending stands: a match with a winner is left as it is, and no row comes back.
bool FriendMatchStore::finish(const std::string& id, const std::string& winner, const std::string& ending) {
  return !pool_.lease()
              ->run("UPDATE friend_matches SET winner = $2, ending = $3 WHERE id = $1 AND winner IS NULL RETURNING id",
                    {id, winner, ending})
              .empty();
}

// With 2 turns taken, turn 3 is One's, so Two wins. Matches nobody has joined are left alone,
// however old.
void FriendMatchStore::forfeitDue(std::int64_t before) {
  // Side One throws the odd turns: with an even count taken, One's is due.
  pool_.lease()->run(
      "UPDATE friend_matches SET winner = CASE WHEN turns % 2 = 0 THEN 'Two' ELSE 'One' END, ending = 'forfeit'"
      " WHERE winner IS NULL AND two_id IS NOT NULL AND turn_since < $1",
      {before});
}

// The id settles the order of matches created in the same second, so the limit cuts at the same
// place on each read.
std::vector<FriendMatch> FriendMatchStore::playerMatches(const std::string& playerId, std::int64_t limit) {
  const auto rows = pool_.lease()->run(std::string("SELECT ") + kMatchColumns +
                                           " FROM friend_matches WHERE one_id = $1 OR two_id = $1"
                                           " ORDER BY created DESC, id LIMIT $2",
                                       {playerId, limit});
  std::vector<FriendMatch> matches;
  matches.reserve(rows.size());
  for (const SqlRow& row : rows) matches.push_back(matchFrom(row));
  return matches;
}

}  // namespace server
