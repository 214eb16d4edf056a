/*
 * Turns each call on a match by link into one HTTP request and its JSON reply into a plain value
 * for the caller's `done`. Requests carry the player's token as a bearer header. The helpers at
 * the top do the shared reading: viewOf() checks a match's view, readOf() and createdOf() add the
 * status rules, and failure() words what went wrong. Bad replies come out as empty values, not as
 * exceptions from the parser. readOf() and sendTurn() write to the log, so those calls belong on a
 * transport that answers on the game's thread.
 */
#include "platform/online/FriendMatchClient.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/online/ServerClient.h"

namespace online {
namespace {

using nlohmann::json;
using Headers = std::vector<std::pair<std::string, std::string>>;

Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// With exceptions off, a body that is not JSON gives a discarded value, which is neither object
// nor array and so fails the callers' type checks.
json parsed(const HttpReply& reply) { return json::parse(reply.body, nullptr, false); }

// Status 0 means no reply came, so the transport's own error is told. Otherwise the body's "error"
// goes before its "reason": status 409 with {"error": "full"} gives "HTTP 409: full", and a body
// that is no object gives just "HTTP 409".
std::string failure(const HttpReply& reply) {
  if (reply.status == 0) return "the server cannot be reached (" + reply.error + ")";
  const json body = parsed(reply);
  const std::string why = body.is_object() ? body.value("error", body.value("reason", "")) : "";
  return "HTTP " + std::to_string(reply.status) + (why.empty() ? "" : ": " + why);
}

// Nothing for an answer that is not a match's view.
std::optional<FriendMatchView> viewOf(const json& body) {
  if (!body.is_object()) return std::nullopt;
  // Each at() and get() throws on a missing key or a wrong type, so one handler below turns any
  // misshapen view into nothing.
  try {
    FriendMatchView view;
    view.id = body.at("match").get<std::string>();
    view.difficulty = body.at("difficulty").get<std::string>();
    view.level = body.at("level").get<int>();
    view.seed = body.at("seed").get<std::int64_t>();
    for (std::size_t side = 0; side < 2; ++side) {
      const json& player = body.at("players").at(side);
      // A side nobody has taken is null; its name and control stay empty, which the match table
      // reads as no friend yet.
      if (player.is_null()) continue;
      view.names[side] = player.at("name").get<std::string>();
      view.controls[side] = player.at("control").get<std::string>();
    }
    view.you = body.at("you").get<std::string>() == "Two" ? 1 : 0;
    view.turns = body.at("turns").get<int>();
    view.frames = body.at("frames").get<std::int64_t>();
    // The key must be there even while the match runs; a null value leaves the optional empty.
    if (body.at("winner").is_string()) view.winner = body.at("winner").get<std::string>();
    if (body.at("ending").is_string()) view.ending = body.at("ending").get<std::string>();
    // Views in a list come without inputs, so a missing key counts as no turns.
    for (const json& turn : body.value("inputs", json::array()))
      view.inputs.push_back({turn.at("turn").get<int>(), turn.at("frames").get<std::int64_t>(),
                             turn.at("input").get<std::string>(), turn.at("lines").get<std::vector<std::string>>()});
    // The id is later put into request paths, so a view with an id of another form is refused
    // whole.
    if (!isServerId(view.id)) return std::nullopt;
    return view;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

HttpRequest creation(const std::string& token, const std::string& difficulty, int level, const std::string& control,
                     const std::string& name) {
  const json request = {{"difficulty", difficulty}, {"level", level}, {"control", control}, {"name", name}};
  return {"POST", "/api/v1/friend-matches", bearer(token), request.dump(), "application/json"};
}

// Writes no log line, as it may run off the game's thread.
FriendMatchClient::Created createdOf(const HttpReply& reply) {
  // Creation answers 201; a 200 does not count here, though readOf() takes both.
  if (reply.status != 201) return std::nullopt;
  const json body = parsed(reply);
  const auto view = viewOf(body);
  // A view proves the body is an object, and contains() must come before the const [], which may
  // not be used on a missing key.
  if (!view || !body.contains("join") || !body["join"].is_string()) return std::nullopt;
  return std::make_pair(*view, body["join"].get<std::string>());
}

// The status is kept beside the view because a 200 whose body is no view still gives an empty one;
// callers have to test `view`, not the status alone.
FriendRead readOf(const HttpReply& reply) {
  FriendRead read{reply.status, reply.status == 200 || reply.status == 201 ? viewOf(parsed(reply)) : std::nullopt};
  if (!read.view) engine::Log::write("online: no friend match: " + failure(reply));
  return read;
}

}  // namespace

// Takes a whole link or the bare "ID.SECRET": without "join=" the text is used as it stands, else
// what follows its last "join=", five characters on. "?join=ab.cd" gives match "ab" and secret
// "cd". The split is at the first dot, so anything after it, further dots included, belongs to the
// secret and must pass isServerId() with it.
std::optional<FriendLink> parseFriendLink(const std::string& link) {
  const auto query = link.rfind("join=");
  const std::string joined = query == std::string::npos ? link : link.substr(query + 5);
  const auto dot = joined.find('.');
  if (dot == std::string::npos) return std::nullopt;
  FriendLink parsedLink{joined.substr(0, dot), joined.substr(dot + 1)};
  if (!isServerId(parsedLink.match) || !isServerId(parsedLink.secret)) return std::nullopt;
  return parsedLink;
}

void FriendMatchClient::create(const std::string& token, const std::string& difficulty, int level,
                               const std::string& control, const std::string& name, Done<Created> done) {
  http_->send(creation(token, difficulty, level, control, name),
              [done = std::move(done)](const HttpReply& reply) { done(createdOf(reply)); });
}

void FriendMatchClient::list(const std::string& token, Done<std::optional<std::vector<FriendMatchView>>> done) {
  http_->send({"GET", "/api/v1/friend-matches", bearer(token), {}, {}},
              [done = std::move(done)](const HttpReply& reply) {
                // Any status but 200 becomes a null value, which fails the array test below and
                // gives nothing; an empty array gives an empty list instead.
                const json body = reply.status == 200 ? parsed(reply) : json();
                if (!body.is_array()) {
                  done(std::nullopt);
                  return;
                }
                std::vector<FriendMatchView> views;
                // A match that cannot be read is left out without losing the others, so the list
                // may be shorter than the server's.
                for (const json& match : body)
                  if (auto view = viewOf(match)) views.push_back(std::move(*view));
                done(std::move(views));
              });
}

void FriendMatchClient::join(const std::string& token, const FriendLink& link, const std::string& name,
                             const std::string& control, Done<FriendRead> done) {
  const json request = {{"secret", link.secret}, {"name", name}, {"control", control}};
  http_->send({"POST", "/api/v1/friend-matches/" + link.match + "/join", bearer(token), request.dump(),
               "application/json"},
              [done = std::move(done)](const HttpReply& reply) { done(readOf(reply)); });
}

void FriendMatchClient::read(const std::string& token, const std::string& match, std::optional<int> after,
                             Done<FriendRead> done) {
  std::string path = "/api/v1/friend-matches/" + match;
  // Turn 0 is a real value here, as the optional itself is tested: it asks with "?after=0", while
  // no value sends no query.
  if (after) path += "?after=" + std::to_string(*after);
  http_->send({"GET", path, bearer(token), {}, {}},
              [done = std::move(done)](const HttpReply& reply) { done(readOf(reply)); });
}

void FriendMatchClient::sendTurn(const std::string& token, const std::string& match, const FriendTurnInput& turn,
                                 Done<FriendTurnAnswer> done) {
  const json request = {{"turn", turn.turn}, {"frames", turn.frames}, {"input", turn.input}, {"lines", turn.lines}};
  http_->send({"POST", "/api/v1/friend-matches/" + match + "/turns", bearer(token), request.dump(), "application/json"},
              [number = turn.turn, done = std::move(done)](const HttpReply& reply) {
                const json body = parsed(reply);
                // The body decides, not the status: a refusal sent with an error status is still a
                // verdict, and the turn need not be sent again.
                const bool verdict = body.is_object() && body.contains("accepted") && body["accepted"].is_boolean();
                if (!verdict) {
                  engine::Log::write("online: turn " + std::to_string(number) + " not answered: " + failure(reply));
                  // The default answer has `answered` false, which tells the caller to send the
                  // same turn later.
                  done({});
                  return;
                }
                done({true, body["accepted"].get<bool>(), body.value("reason", "")});
              });
}

void FriendMatchClient::resign(const std::string& token, const std::string& match, Done<FriendRead> done) {
  http_->send({"POST", "/api/v1/friend-matches/" + match + "/resign", bearer(token), {}, "application/json"},
              [done = std::move(done)](const HttpReply& reply) { done(readOf(reply)); });
}

void FriendMatchClient::fetchReplay(const std::string& token, const std::string& match, Done<FriendReplay> done) {
  http_->send({"GET", "/api/v1/friend-matches/" + match + "/replay", bearer(token), {}, {}},
              [done = std::move(done)](const HttpReply& reply) {
                // The body is passed on untouched, as the replay file's text. A failure is
                // returned in words and not logged here, so that a caller on another thread can
                // log it on the game's.
                if (reply.status == 200) return done({200, reply.body, {}});
                done({reply.status, {}, failure(reply)});
              });
}

}  // namespace online
