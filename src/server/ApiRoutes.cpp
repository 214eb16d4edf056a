/*
 * Answers the game server's HTTP API. install binds paths to handlers, which check step by step
 * and return at the first failure; helpers such as signedIn and ownTicket send the refusal
 * themselves, so their empty result means the response is already made. A match gets a ticket with
 * its seed, sends a replay against that ticket, and receives the verdict at once or by asking
 * later. Storage, queue, rate limits and board cache are held by reference and must outlive this
 * object. No handler calls overRate, so that check has to be made separately.
 */
#include "server/ApiRoutes.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "server/JsonAnswers.h"
#include "server/PlayerName.h"
#include "server/ReplayCheck.h"
#include "server/Secrets.h"
#include "server/UtcTime.h"

namespace server {
namespace {

using nlohmann::json;

constexpr std::int64_t kDefaultRows = 20;
constexpr std::int64_t kMostRows = 100;
// today picks an entry with a remainder by 3, and createTicket's refusal spells out the names; a
// fourth entry needs both changed.
constexpr std::array<const char*, 3> kDifficulties = {"Easy", "Medium", "Hard"};

// The verdict is JSON text that must parse and hold a boolean "accepted"; otherwise the json
// library throws. A rejected replay is 422, with the whole verdict as the body.
void sendVerdict(httplib::Response& response, const std::string& verdict) {
  const json body = json::parse(verdict);
  answer(response, body.at("accepted").get<bool>() ? 200 : 422, body);
}

void busy(httplib::Response& response) {
  response.set_header("Retry-After", "10");
  refuse(response, 503, "no replay checker is running here: send the replay again later");
}

// The settled ticket's answer to the replay of `submission`.
void sendSettled(httplib::Response& response, const Ticket& ticket, const std::string& submission) {
  // The verdict is dereferenced unchecked, so the ticket must be settled already. Sending the same
  // replay again repeats its verdict.
  if (ticket.submissionHash == submission) return sendVerdict(response, *ticket.verdict);
  answer(response, 409, {{"accepted", false}, {"reason", "this match has been answered for another replay"}});
}

}  // namespace

void ApiRoutes::install(httplib::Server& server) {
  // The callbacks keep this, so the object must live as long as the server serves.
  const auto route = [this](void (ApiRoutes::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      (this->*handler)(request, response);
    };
  };
  server.Post("/api/v1/players", route(&ApiRoutes::createPlayer));
  server.Patch("/api/v1/players/me", route(&ApiRoutes::renamePlayer));
  server.Get("/api/v1/players/me", route(&ApiRoutes::showPlayer));
  server.Post("/api/v1/matches", route(&ApiRoutes::createTicket));
  server.Post(R"(/api/v1/matches/([0-9a-f]{1,64})/replay)", route(&ApiRoutes::submitReplay));
  server.Get(R"(/api/v1/submissions/([0-9a-f]{1,64}))", route(&ApiRoutes::showSubmission));
  server.Get("/api/v1/boards", route(&ApiRoutes::listBoards));
  server.Get(R"(/api/v1/boards/([A-Za-z0-9_.\-]{1,64}))", route(&ApiRoutes::showBoard));
  server.Get(R"(/api/v1/replays/([0-9a-f]{1,64}))", route(&ApiRoutes::sendReplay));
  server.Get("/api/v1/daily", route(&ApiRoutes::showDaily));
  server.Get("/healthz", route(&ApiRoutes::health));
}

std::string ApiRoutes::address(const httplib::Request& request) const {
  const bool loopback = request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
  // A client connecting directly could write this header itself, so it counts only with
  // behindProxy set and a peer on the same machine.
  if (settings_.behindProxy && loopback && request.has_header("X-Real-IP"))
    return request.get_header_value("X-Real-IP");
  return request.remote_addr;
}

bool ApiRoutes::overRate(const httplib::Request& request, httplib::Response& response) {
  const std::int64_t now = nowSeconds();
  const bool reads = request.method == "GET" || request.method == "HEAD";
  const std::string token = bearerToken(request);
  // Reads are counted by address alone; writes also by token, passed on as a hash instead of the
  // token itself.
  const bool allowed = reads ? rates_.allowRead(address(request), now)
                             : rates_.allowWrite(address(request), token.empty() ? "" : sha256Hex(token), now);
  if (allowed) return false;
  response.set_header("Retry-After", "60");
  refuse(response, 429, "too many requests: try again in a minute");
  return true;
}

std::optional<Player> ApiRoutes::signedIn(const httplib::Request& request, httplib::Response& response) {
  return server::signedIn(storage_, request, response);
}

void ApiRoutes::createPlayer(const httplib::Request& request, httplib::Response& response) {
  const auto body = jsonBody(request, response);
  if (!body) return;
  const auto name = textField(*body, "name");
  if (!name) return refuse(response, 422, "a player needs a name");
  if (const auto problem = nameProblem(*name)) return refuse(response, 422, *problem);
  const std::string id = randomHex(12);
  // The plain token appears in this answer alone; storage gets its hash, so a lost token cannot be
  // read back.
  const std::string token = newToken();
  storage_.addPlayer(id, sha256Hex(token), *name, nowSeconds());
  answer(response, 201, {{"id", id}, {"token", token}, {"name", *name}});
}

void ApiRoutes::renamePlayer(const httplib::Request& request, httplib::Response& response) {
  const auto player = signedIn(request, response);
  if (!player) return;
  const auto body = jsonBody(request, response);
  if (!body) return;
  const auto name = textField(*body, "name");
  if (!name) return refuse(response, 422, "a player needs a name");
  if (const auto problem = nameProblem(*name)) return refuse(response, 422, *problem);
  storage_.renamePlayer(player->id, *name);
  answer(response, 200, {{"id", player->id}, {"name", *name}});
}

void ApiRoutes::showPlayer(const httplib::Request& request, httplib::Response& response) {
  if (const auto player = signedIn(request, response))
    answer(response, 200, {{"id", player->id}, {"name", player->name}});
}

DailyChallenge ApiRoutes::today(std::int64_t now) {
  // One draw yields both: 22 gives 22 % 3 = 1, Medium, and 22 / 3 % 5 + 1 = 3, level 3. It must
  // not be negative, or the cast makes a huge index. The draw is a proposal; callers use the
  // challenge storage returns.
  const std::int64_t pick = randomSeed();
  return storage_.dailyChallenge({isoDay(now), kDifficulties[static_cast<std::size_t>(pick % 3)],
                                  static_cast<int>(pick / 3 % 5) + 1, randomSeed()});
}

void ApiRoutes::createTicket(const httplib::Request& request, httplib::Response& response) {
  const auto player = signedIn(request, response);
  if (!player) return;
  const auto body = jsonBody(request, response);
  if (!body) return;
  const std::int64_t now = nowSeconds();
  Ticket ticket;
  ticket.id = randomHex(12);
  ticket.playerId = player->id;
  ticket.created = now;
  ticket.expires = now + settings_.ticketSeconds;
  ticket.control = textField(*body, "control").value_or("");
  if (ticket.control != "swipe" && ticket.control != "bars")
    return refuse(response, 422, "\"control\" is \"swipe\" or \"bars\"");
  const auto daily = body->find("daily");
  if (daily != body->end() && !daily->is_boolean()) return refuse(response, 422, "\"daily\" is true or false");
  // A daily match takes difficulty, level and seed from the day's challenge, ignoring the body's.
  // Its board carries the day, so each day ranks separately.
  if (daily != body->end() && daily->get<bool>()) {
    const DailyChallenge challenge = today(now);
    ticket.board = std::string(kDailyBoard) + ":" + challenge.day;
    ticket.difficulty = challenge.difficulty;
    ticket.level = challenge.level;
    ticket.seed = challenge.seed;
    ticket.dailyDay = challenge.day;
  } else {
    ticket.board = settings_.mainBoard;
    ticket.difficulty = textField(*body, "difficulty").value_or("");
    if (std::find(kDifficulties.begin(), kDifficulties.end(), ticket.difficulty) == kDifficulties.end())
      return refuse(response, 422, "\"difficulty\" is \"Easy\", \"Medium\" or \"Hard\"");
    const auto level = body->find("level");
    // The end check guards the dereference, and the integer check keeps 2.5 or "3" from reaching
    // the conversion.
    if (level == body->end() || !level->is_number_integer() || *level < 1 || *level > 5)
      return refuse(response, 422, "\"level\" is a whole number from 1 to 5");
    ticket.level = level->get<int>();
    ticket.seed = randomSeed();
  }
  try {
    storage_.addTicket(ticket);
  } catch (const SqlError& error) {
    // Only a conflict means the attempt is used up; other database errors go on to the caller.
    if (!error.conflict()) throw;
    return refuse(response, 409, "today's challenge has been played: one ranked attempt a day");
  }
  answer(response, 201,
         {{"match", ticket.id},
          {"seed", ticket.seed},
          {"expires", isoTime(ticket.expires)},
          {"difficulty", ticket.difficulty},
          {"level", ticket.level},
          {"control", ticket.control},
          {"board", ticket.listedBoard()}});
}

std::optional<Ticket> ApiRoutes::ownTicket(const httplib::Request& request, httplib::Response& response) {
  const auto player = signedIn(request, response);
  if (!player) return std::nullopt;
  auto ticket = storage_.ticket(request.matches[1]);
  if (!ticket) {
    refuse(response, 404, "no such match");
  } else if (ticket->playerId != player->id) {
    refuse(response, 403, "this match is another player's");
    ticket.reset();
  }
  return ticket;
}

void ApiRoutes::submitReplay(const httplib::Request& request, httplib::Response& response) {
  auto ticket = ownTicket(request, response);
  if (!ticket) return;
  const auto claimed = wholeNumber(request.get_header_value("X-Cuptoss-Score"));
  if (!claimed || *claimed < 0)
    return refuse(response, 400, "the header X-Cuptoss-Score carries the score the match showed, a whole number");
  // The score is part of the hash, so the same replay with another claimed score is another
  // submission. The line break keeps 1 with "23" apart from 12 with "3".
  const std::string submission = sha256Hex(std::to_string(*claimed) + "\n" + request.body);
  // A settled ticket skips expiry and checking, so a client that lost the answer can resend the
  // same replay later and still get it.
  if (!ticket->verdict) {
    const std::int64_t now = nowSeconds();
    if (now > ticket->expires)
      return answer(response, 422, {{"accepted", false}, {"reason", "the match's ticket has expired"}});
    if (const auto bytes = refusedAsBytes(request.body)) {
      // The database keeps text only, and nothing needs checking.
      queue_.settle({*ticket, submission, *claimed, request.body}, *bytes);
      // Read again because the copy at hand dates from before settle and has no verdict; had
      // another replay been settled first, sendSettled would answer 409.
      ticket = storage_.ticket(ticket->id);
      return sendSettled(response, *ticket, submission);
    }
    // Asked before storing, so a replay turned away here leaves nothing behind.
    if (!queue_.canCheck()) return busy(response);
    // Committed before anything else happens to it, so an answer of 202 is a promise.
    const auto stored = storage_.storeSubmission(ticket->id, submission, *claimed, request.body, now);
    // Only a different hash is refused: the same replay sent again matches the stored one and goes
    // on to wait for its verdict.
    if (stored && *stored != submission)
      return answer(response, 409,
                    {{"accepted", false}, {"reason", "this match has been answered for another replay"}});
    if (stored) queue_.wake(ticket->id);
    ticket = queue_.awaitVerdict(ticket->id, settings_.verdictWait);
    // No verdict in time: 202 sends the client to the submissions route, under the match's own id.
    // With no checker left it is told to send the replay again, which passes the comparison above.
    if (!ticket)
      return queue_.canCheck() ? answer(response, 202, {{"submission", request.matches[1]}}) : busy(response);
  }
  sendSettled(response, *ticket, submission);
}

void ApiRoutes::showSubmission(const httplib::Request& request, httplib::Response& response) {
  const auto ticket = ownTicket(request, response);
  if (!ticket) return;
  if (ticket->verdict) return sendVerdict(response, *ticket->verdict);
  if (storage_.pendingSubmission(ticket->id)) return answer(response, 202, {{"submission", ticket->id}});
  // A check may have settled it between the two reads, taking it off the queue.
  const auto settled = storage_.ticket(ticket->id);
  if (settled && settled->verdict) return sendVerdict(response, *settled->verdict);
  refuse(response, 404, "no replay has been sent for this match");
}

void ApiRoutes::listBoards(const httplib::Request& /*request*/, httplib::Response& response) {
  // The daily board is listed without its day; showBoard adds today's.
  answer(response, 200,
         json::array({{{"id", settings_.mainBoard}, {"title", "All levels"}},
                      {{"id", kDailyBoard}, {"title", "Daily challenge"}}}));
}

void ApiRoutes::showBoard(const httplib::Request& request, httplib::Response& response) {
  const std::int64_t now = nowSeconds();
  std::string board = request.matches[1];
  // The plain daily name means today's board. Earlier days cannot be asked for: the route's
  // pattern admits no colon, and other names are refused here.
  if (board == kDailyBoard)
    board = std::string(kDailyBoard) + ":" + isoDay(now);
  else if (board != settings_.mainBoard)
    return refuse(response, 404, "no such board");
  const std::string window = request.has_param("window") ? request.get_param_value("window") : "all";
  std::int64_t since = 0;
  // Windows roll back from now: "day" is the last 86400 seconds, not the time since midnight.
  if (window == "week")
    since = now - 7 * 24 * 3600;
  else if (window == "day")
    since = now - 24 * 3600;
  else if (window != "all")
    return refuse(response, 400, "\"window\" is all, week or day");
  std::int64_t limit = kDefaultRows;
  if (request.has_param("limit")) {
    const auto asked = wholeNumber(request.get_param_value("limit"));
    if (!asked || *asked < 1 || *asked > kMostRows) return refuse(response, 400, "\"limit\" is from 1 to 100");
    limit = *asked;
  }
  std::optional<std::string> around;
  if (request.has_param("around")) {
    if (request.get_param_value("around") != "me") return refuse(response, 400, "\"around\" is me");
    const auto player = signedIn(request, response);
    if (!player) return;
    around = player->id;
  }
  // The key must name whatever sets one shared page apart from another. The daily board's name
  // holds the day, so a new day never meets yesterday's page.
  const std::string page = board + " " + window + " " + std::to_string(limit);
  // Taken before the rows are read, so a slow query makes the page expire sooner, never later.
  const auto asked = BoardCache::Clock::now();
  // Rows around a player differ from player to player, so they neither come from the cache nor go
  // into it.
  if (!around) {
    if (const auto kept = boards_.find(page, asked)) return response.set_content(*kept, "application/json");
  }
  // Must be read before the rows. If forget runs meanwhile, raising 7 to 8, keep sees the old 7
  // and drops the page, so rows from before the change are not cached.
  const std::uint64_t generation = boards_.generation();
  json rows = json::array();
  for (const BoardRow& row : storage_.boardRows(board, since, limit, around))
    rows.push_back({{"rank", row.rank},
                    {"player", row.playerId},
                    {"name", row.name},
                    {"score", row.score},
                    {"date", isoTime(row.date)},
                    {"replay", row.replay}});
  answer(response, 200, rows);
  if (!around) boards_.keep(page, response.body, generation, asked);
}

void ApiRoutes::sendReplay(const httplib::Request& request, httplib::Response& response) {
  const auto replay = storage_.replay(request.matches[1]);
  if (!replay) return refuse(response, 404, "no such replay");
  response.set_content(*replay, "text/plain; charset=us-ascii");
}

void ApiRoutes::showDaily(const httplib::Request& request, httplib::Response& response) {
  const std::int64_t now = nowSeconds();
  const DailyChallenge challenge = today(now);
  json body = {{"day", challenge.day},
               {"difficulty", challenge.difficulty},
               {"level", challenge.level},
               {"seed", challenge.seed},
               {"board", kDailyBoard}};
  const std::string token = bearerToken(request);
  // Signing in is optional here, but a token that is sent must belong to a player; otherwise the
  // request is refused, not answered without a rank.
  if (!token.empty()) {
    const auto player = signedIn(request, response);
    if (!player) return;
    // One row around the player is asked for; the check on playerId keeps another's rank out, and
    // without a match rank and score stay absent.
    for (const BoardRow& row : storage_.boardRows(std::string(kDailyBoard) + ":" + challenge.day, 0, 1, player->id))
      if (row.playerId == player->id) {
        body["rank"] = row.rank;
        body["score"] = row.score;
      }
  }
  answer(response, 200, body);
}

void ApiRoutes::health(const httplib::Request& /*request*/, httplib::Response& response) {
  // The ping comes first, so an exception from it prevents the "ok".
  storage_.ping();
  answer(response, 200, {{"status", "ok"}});
}

}  // namespace server
