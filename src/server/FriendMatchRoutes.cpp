/*
 * Serves matches by link over HTTP. Match state stays in the store; what changes in the routes
 * object itself is the count of held reads. Requests on one match settle overdue forfeits first,
 * then read the match and find the caller's side in it. A sent turn goes from JSON to a
 * FriendTurn, through order checks and a verifier run over the earlier inputs, and then to the
 * store, which checks the order again. The other player's read picks it up by polling the store. A
 * helper that returns nothing has already written the answer, so its caller just returns.
 */
#include "server/FriendMatchRoutes.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "game/model/Enumerations.h"
#include "server/FriendMatchReplay.h"
#include "server/JsonAnswers.h"
#include "server/PlayerName.h"
#include "server/Secrets.h"
#include "server/TurnCheck.h"
#include "server/UtcTime.h"

namespace server {
namespace {

using nlohmann::json;

constexpr std::int64_t kListedMatches = 100;
// Leaves room for the JSON around the script. The script's own cap is checked in sendTurn, once
// the body is parsed.
constexpr std::size_t kLargestTurnBody = kLargestTurnInput + kLargestJsonBody;
constexpr std::size_t kMostTurnLines = 64;
// A held read queries the store about five times a second, and sees a new turn up to this much
// late.
constexpr std::chrono::milliseconds kPollEvery{200};

const char* sideName(int side) { return side == 0 ? "One" : "Two"; }

// An untaken side becomes JSON null, so the players array has two entries even before anyone
// joins.
json sideJson(const FriendSide& side, int index) {
  if (side.playerId.empty()) return nullptr;
  return {{"side", sideName(index)}, {"name", side.name}, {"control", side.control}};
}

bool over(const FriendMatch& match) { return match.winner.has_value(); }

// What both players see of a match: `inputs` holds the turns after `after`.
json matchJson(const FriendMatch& match, int side, const std::vector<FriendTurn>& turns, std::int64_t turnSeconds) {
  json inputs = json::array();
  for (const FriendTurn& turn : turns)
    inputs.push_back({{"turn", turn.turn},
                      {"side", sideName(throwerOf(turn.turn))},
                      {"frames", turn.frames},
                      {"input", turn.input},
                      {"lines", turn.lines}});
  // An ended match has no next thrower and no deadline. A running one names the thrower of turn
  // `turns + 1`: with 4 accepted, that is turn 5. Its deadline stays null until side Two joins,
  // because forfeitDue passes over matches with one player.
  const bool running = !over(match);
  return {{"match", match.id},
          {"difficulty", match.difficulty},
          {"level", match.level},
          {"seed", match.seed},
          {"players", json::array({sideJson(match.sides[0], 0), sideJson(match.sides[1], 1)})},
          {"you", sideName(side)},
          {"turns", match.turns},
          {"frames", match.frames},
          {"next", running ? json(sideName(throwerOf(match.turns + 1))) : json(nullptr)},
          {"deadline", running && match.joined() ? json(isoTime(match.turnSince + turnSeconds)) : json(nullptr)},
          {"winner", match.winner ? json(*match.winner) : json(nullptr)},
          {"ending", match.ending ? json(*match.ending) : json(nullptr)},
          {"inputs", inputs}};
}

// Counts a read among those held for the next turn while it lives.
class HeldRead {
 public:
  // Counting in the constructor and destructor keeps the number right on each way out of show, an
  // exception from the store included. The count must outlive this object.
  explicit HeldRead(std::atomic<unsigned>& count) : count_(count) { ++count_; }
  ~HeldRead() { --count_; }
  HeldRead(const HeldRead&) = delete;
  HeldRead& operator=(const HeldRead&) = delete;

 private:
  std::atomic<unsigned>& count_;
};

// The player's side of a new match or a join: a name and a control.
std::optional<FriendSide> sideFrom(const json& body, const Player& player, httplib::Response& response) {
  const auto name = textField(body, "name");
  if (!name) {
    refuse(response, 422, "a player needs a name");
    return std::nullopt;
  }
  if (const auto problem = nameProblem(*name)) {
    refuse(response, 422, *problem);
    return std::nullopt;
  }
  const auto control = textField(body, "control").value_or("");
  if (!game::ControlArrowFromName(control)) {
    refuse(response, 422, "\"control\" is \"swipe\" or \"bars\"");
    return std::nullopt;
  }
  return FriendSide{player.id, *name, control};
}

// Tells a repeated turn from a different one under the same number. Turn 3 with 900 frames and the
// line "a" hashes "3\n900\na\n" followed by the input. Changing this layout would make resent
// turns differ from the hashes already stored.
std::string turnHash(const FriendTurn& turn) {
  std::string text = std::to_string(turn.turn) + "\n" + std::to_string(turn.frames) + "\n";
  for (const std::string& line : turn.lines) text += line + "\n";
  return sha256Hex(text + turn.input);
}

void answerTurn(httplib::Response& response, const FriendTurn& turn) {
  answer(response, 200, {{"accepted", true}, {"turn", turn.turn}, {"lines", turn.lines}});
}

// Turn verdicts carry "accepted" and "reason", unlike the plain "error" that refuse writes.
void refuseTurn(httplib::Response& response, int status, const std::string& reason) {
  answer(response, status, {{"accepted", false}, {"reason", reason}});
}

// The turn a body sends, or nothing with the answer made.
std::optional<FriendTurn> turnFrom(const json& body, httplib::Response& response) {
  const auto turn = body.find("turn");
  const auto frames = body.find("frames");
  const auto input = textField(body, "input");
  const auto lines = body.find("lines");
  // The order matters: each field is compared with end() before it is dereferenced, and `lines` is
  // known to be an array before its size and elements are looked at.
  const bool shaped = turn != body.end() && turn->is_number_integer() && *turn >= 1 && frames != body.end() &&
                      frames->is_number_integer() && *frames >= 1 && input && lines != body.end() &&
                      lines->is_array() && lines->size() <= kMostTurnLines &&
                      std::all_of(lines->begin(), lines->end(), [](const json& line) { return line.is_string(); });
  if (!shaped) {
    refuse(response, 400,
           "a turn is {\"turn\": N, \"frames\": F, \"input\": \"script lines\", \"lines\": [\"match lines\"]}");
    return std::nullopt;
  }
  FriendTurn sent{turn->get<int>(), {}, *input, frames->get<std::int64_t>(), lines->get<std::vector<std::string>>()};
  // The hash covers the other fields, so it is taken once they are filled in.
  sent.hash = turnHash(sent);
  return sent;
}

}  // namespace

void FriendMatchRoutes::install(httplib::Server& server) {
  // Binds a member function to this object as a handler. The handlers keep `this`, so the routes
  // object must outlive the server's use of them.
  const auto route = [this](void (FriendMatchRoutes::*handler)(const httplib::Request&, httplib::Response&)) {
    return [this, handler](const httplib::Request& request, httplib::Response& response) {
      (this->*handler)(request, response);
    };
  };
  server.Post("/api/v1/friend-matches", route(&FriendMatchRoutes::create));
  server.Get("/api/v1/friend-matches", route(&FriendMatchRoutes::list));
  // The captured id reaches the handlers as `request.matches[1]`; a path whose id is not lowercase
  // hex matches no route here.
  server.Post(R"(/api/v1/friend-matches/([0-9a-f]{1,64})/join)", route(&FriendMatchRoutes::join));
  server.Get(R"(/api/v1/friend-matches/([0-9a-f]{1,64}))", route(&FriendMatchRoutes::show));
  server.Post(R"(/api/v1/friend-matches/([0-9a-f]{1,64})/turns)", route(&FriendMatchRoutes::sendTurn));
  server.Post(R"(/api/v1/friend-matches/([0-9a-f]{1,64})/resign)", route(&FriendMatchRoutes::resign));
  server.Get(R"(/api/v1/friend-matches/([0-9a-f]{1,64})/replay)", route(&FriendMatchRoutes::replay));
}

// Forfeits are settled before the read, so a match whose time ran out is returned as over. With 72
// hours allowed and the clock at 1000000, turns waiting since before 740800 are forfeited.
std::optional<FriendMatch> FriendMatchRoutes::current(const std::string& id) {
  matches_.forfeitDue(nowSeconds() - settings_.turnSeconds);
  return matches_.match(id);
}

// Answers 401 without a valid token, 404 for an unknown match and 403 for a player who is on
// neither side. The returned match is a copy, so a handler that changes the match reads it again
// before showing it.
std::optional<FriendMatchRoutes::Seat> FriendMatchRoutes::seat(const httplib::Request& request,
                                                               httplib::Response& response) {
  const auto player = signedIn(storage_, request, response);
  if (!player) return std::nullopt;
  auto match = current(request.matches[1]);
  if (!match) {
    refuse(response, 404, "no such match");
    return std::nullopt;
  }
  const int side = match->sideOf(player->id);
  if (side < 0) {
    refuse(response, 403, "this match is other players'");
    return std::nullopt;
  }
  return Seat{std::move(*match), side};
}

void FriendMatchRoutes::create(const httplib::Request& request, httplib::Response& response) {
  const auto player = signedIn(storage_, request, response);
  if (!player) return;
  const auto body = jsonBody(request, response);
  if (!body) return;
  const auto side = sideFrom(*body, *player, response);
  if (!side) return;
  FriendMatch match;
  match.difficulty = textField(*body, "difficulty").value_or("");
  if (!game::DifficultyLevelFromName(match.difficulty))
    return refuse(response, 422, "\"difficulty\" is \"Easy\", \"Medium\" or \"Hard\"");
  const auto level = body->find("level");
  if (level == body->end() || !level->is_number_integer() || *level < 1 || *level > 5)
    return refuse(response, 422, "\"level\" is a whole number from 1 to 5");
  // The secret itself goes out only in this answer; the store gets its hash, so the link cannot be
  // rebuilt from the database later.
  const std::string secret = randomHex(16);
  match.id = randomHex(12);
  match.linkHash = sha256Hex(secret);
  match.level = level->get<int>();
  match.seed = randomSeed();
  match.sides[0] = *side;
  match.created = nowSeconds();
  // Side One can take the first turn at once. No forfeit runs from this time yet, and joining sets
  // it anew.
  match.turnSince = match.created;
  matches_.add(match);
  json view = matchJson(match, 0, {}, settings_.turnSeconds);
  view["secret"] = secret;
  view["join"] = match.id + "." + secret;
  answer(response, 201, view);
}

void FriendMatchRoutes::join(const httplib::Request& request, httplib::Response& response) {
  const auto player = signedIn(storage_, request, response);
  if (!player) return;
  const auto body = jsonBody(request, response);
  if (!body) return;
  auto match = current(request.matches[1]);
  // A wrong secret is as no match, so links cannot be guessed one part at a time.
  if (!match || sha256Hex(textField(*body, "secret").value_or("")) != match->linkHash)
    return refuse(response, 404, "no such match");
  if (match->sideOf(player->id) == 0) return refuse(response, 409, "this match is your own: send its link to a friend");
  // Side Two joining again skips the update and gets the match as it stands, so a repeated request
  // does no harm.
  if (match->sideOf(player->id) < 0) {
    const auto side = sideFrom(*body, *player, response);
    if (!side) return;
    // The match read above may be stale by now. The store's conditional update decides between two
    // players joining at once, and the loser gets the 409.
    if (!matches_.join(match->id, *side, nowSeconds()))
      return refuse(response, 409, "this match has its two players already");
    // Read again so that the answer shows side Two and the restarted clock.
    match = matches_.match(match->id);
  }
  answer(response, 200, matchJson(*match, 1, matches_.turns(match->id, 0), settings_.turnSeconds));
}

void FriendMatchRoutes::show(const httplib::Request& request, httplib::Response& response) {
  auto seated = seat(request, response);
  if (!seated) return;
  // Without "after" the read returns at once with the turns from the first on.
  int after = 0;
  if (request.has_param("after")) {
    const auto asked = wholeNumber(request.get_param_value("after"));
    if (!asked || *asked < 0 || *asked > 100000) return refuse(response, 400, "\"after\" is a turn's number");
    after = static_cast<int>(*asked);
    // Held until the next turn is in or the match is over, within the wait.
    const HeldRead holding(waiting_);
    // This read is already in the count: with a limit of 32, the 32nd is held and the 33rd is not.
    // A read that is not held gets a deadline of now, so the loop ends on its first check and the
    // current state is answered.
    const bool held = waiting_ <= settings_.mostWaiting;
    const auto until = std::chrono::steady_clock::now() + (held ? settings_.longestWait : std::chrono::milliseconds(0));
    while (seated->match.turns <= after && !over(seated->match) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(kPollEvery);
      // The copy at hand tells whether the time has run out, so the forfeit update is not run on
      // every poll. The read after it then sees the winner and ends the loop.
      const bool due = seated->match.joined() && nowSeconds() - seated->match.turnSince > settings_.turnSeconds;
      if (due) matches_.forfeitDue(nowSeconds() - settings_.turnSeconds);
      seated->match = *matches_.match(seated->match.id);
    }
  }
  answer(response, 200,
         matchJson(seated->match, seated->side, matches_.turns(seated->match.id, after), settings_.turnSeconds));
}

void FriendMatchRoutes::answerTaken(httplib::Response& response, const std::string& id, int turn,
                                    const std::string& hash) {
  // Turns come back in order, so asking for those after `turn - 1` puts the wanted one in front:
  // for turn 3, those after 2.
  const auto taken = matches_.turns(id, turn - 1);
  // The stored turn is answered, so a client that lost the first answer gets the same lines again.
  if (!taken.empty() && taken.front().hash == hash) return answerTurn(response, taken.front());
  refuseTurn(response, 409, "turn " + std::to_string(turn) + " has been taken with another input");
}

void FriendMatchRoutes::sendTurn(const httplib::Request& request, httplib::Response& response) {
  const auto seated = seat(request, response);
  if (!seated) return;
  const auto body = jsonBody(request, response, kLargestTurnBody);
  if (!body) return;
  const auto turn = turnFrom(*body, response);
  if (!turn) return;
  const FriendMatch& match = seated->match;
  // Checked before the match is found to be over: a resend of the turn that ended it must still be
  // answered as accepted.
  if (turn->turn <= match.turns) return answerTaken(response, match.id, turn->turn, turn->hash);
  if (over(match)) return refuseTurn(response, 409, "the match is over");
  if (turn->turn != match.turns + 1)
    return refuseTurn(response, 409, "the turn is out of order: turn " + std::to_string(match.turns + 1) + " is due");
  if (throwerOf(turn->turn) != seated->side)
    return refuseTurn(response, 403, "turn " + std::to_string(turn->turn) + " is the other player's");
  if (turn->input.size() > kLargestTurnInput) return refuse(response, 413, "a turn's input is capped at 256 KiB");

  // The earlier input stays empty until the claim's shape has passed, which spares loading the
  // past turns for a claim refused there. Side One may throw before anyone joins, so an empty
  // control for side Two is sent as "swipe".
  TurnClaim claim{match.difficulty,
                  match.level,
                  match.seed,
                  {match.sides[0].control, match.sides[1].control.empty() ? "swipe" : match.sides[1].control},
                  turn->turn,
                  {},
                  static_cast<std::uint64_t>(match.frames),
                  turn->input,
                  static_cast<std::uint64_t>(turn->frames),
                  turn->lines};
  if (const std::string problem = turnShapeProblem(claim); !problem.empty()) return refuseTurn(response, 422, problem);
  // The inputs are joined in turn order and, with `match.frames` as the point the last turn
  // reached, give the verifier the game up to this turn.
  for (const FriendTurn& earlier : matches_.turns(match.id, 0)) claim.earlierInput += earlier.input;
  const auto verdict = verifiers_.verifyTurn(claim);
  // Nothing has been stored at this point, so the same turn can be sent again unchanged.
  if (!verdict) {
    response.set_header("Retry-After", "10");
    return refuse(response, 503, "no replay checker is free here: send the turn again later");
  }
  if (!verdict->accepted) return refuseTurn(response, 422, verdict->reason);
  // The match was read before the verifier ran, and may have moved on or ended since. The store
  // therefore decides again, and a turn that came in twice at once gets the answer of the stored
  // one.
  switch (matches_.addTurn(match.id, *turn, nowSeconds())) {
    case TurnStored::Added: return answerTurn(response, *turn);
    case TurnStored::Taken: return answerTaken(response, match.id, turn->turn, turn->hash);
    case TurnStored::OutOfOrder: return refuseTurn(response, 409, "the turn is out of order");
    case TurnStored::Over: return refuseTurn(response, 409, "the match is over");
  }
}

void FriendMatchRoutes::resign(const httplib::Request& request, httplib::Response& response) {
  const auto seated = seat(request, response);
  if (!seated) return;
  // The other side wins: `1 - side` turns 0 into "Two" and 1 into "One". The update succeeds only
  // while there is no winner, so an ending that came first stands.
  if (!matches_.finish(seated->match.id, sideName(1 - seated->side), "resigned"))
    return refuse(response, 409, "the match is over");
  answer(response, 200, matchJson(*matches_.match(seated->match.id), seated->side, {}, settings_.turnSeconds));
}

void FriendMatchRoutes::replay(const httplib::Request& request, httplib::Response& response) {
  const auto seated = seat(request, response);
  if (!seated) return;
  if (!over(seated->match)) return refuse(response, 409, "the match is still running");
  // A match can end by resignation or forfeit with no turn taken, which leaves no input to play
  // back.
  if (seated->match.turns == 0) return refuse(response, 404, "the match ended before its first turn");
  response.status = 200;
  response.set_content(friendMatchReplay(seated->match, matches_.turns(seated->match.id, 0)),
                       "text/plain; charset=us-ascii");
}

void FriendMatchRoutes::list(const httplib::Request& request, httplib::Response& response) {
  const auto player = signedIn(storage_, request, response);
  if (!player) return;
  matches_.forfeitDue(nowSeconds() - settings_.turnSeconds);
  json rows = json::array();
  for (const FriendMatch& match : matches_.playerMatches(player->id, kListedMatches)) {
    json row = matchJson(match, match.sideOf(player->id), {}, settings_.turnSeconds);
    // No turns were loaded for the list, so the empty array is dropped; otherwise it would read as
    // a match without turns.
    row.erase("inputs");
    rows.push_back(row);
  }
  answer(response, 200, rows);
}

}  // namespace server
