/*
 * Turns each call into one HTTP request and its reply into a typed answer for `done`. Replies
 * count as outside data: JSON is parsed without exceptions, and a field's type is checked before
 * its value is read. A failure reaches `done` as nullopt, as an error text or as a ReplayAnswer
 * that is not answered, so callers have no exception to expect from a malformed reply. The
 * callbacks capture what they need by value and do not touch the client itself.
 */
#include "platform/online/ServerClient.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace online {
namespace {

constexpr std::size_t kLongestId = 64;

std::optional<nlohmann::json> jsonBody(const HttpReply& result) {
  // With exceptions turned off, a bad body comes back as a discarded value. Anything but an object
  // is refused too, since field() looks up keys; the calls that expect a list parse the body
  // themselves.
  const nlohmann::json parsed = nlohmann::json::parse(result.body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

// A field of an answer; null when it is not there, so that an odd answer
// is refused rather than read out of bounds.
const nlohmann::json& field(const nlohmann::json& object, const char* key) {
  // Static because callers get a reference to it. Being null, it fails the string and number
  // checks, so one test covers both a missing field and one of the wrong type.
  static const nlohmann::json missing;
  const auto found = object.find(key);
  return found == object.end() ? missing : *found;
}

// Why a request brought nothing, for the log: the server's own error when it sent one.
std::string failure(const HttpReply& result) {
  if (result.status == 0) return "the server cannot be reached (" + result.error + ")";
  const auto body = jsonBody(result);
  std::string why = "HTTP " + std::to_string(result.status);
  // A 409 with {"error": "name taken"} gives "HTTP 409: name taken"; without a readable error the
  // status stands alone.
  if (body && field(*body, "error").is_string()) why += ": " + field(*body, "error").get<std::string>();
  return why;
}

using Headers = std::vector<std::pair<std::string, std::string>>;

Headers bearer(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }

// Sorts a reply into three outcomes: accepted with score and rank, answered but refused with a
// reason, or not answered at all.
ReplayAnswer replayAnswer(const HttpReply& result) {
  ReplayAnswer answer;
  // A verdict, or a refusal that sending again cannot change.
  const bool verdict = (result.status == 200 || result.status == 409 || result.status == 422 || result.status == 401 ||
                        result.status == 403 || result.status == 404 || result.status == 413);
  // Status 0, 429 or 500, for example, ends here with `answered` still false, which tells the
  // caller that the replay has had no final answer.
  if (!verdict) {
    answer.reason = failure(result);
    return answer;
  }
  answer.answered = true;
  const auto body = jsonBody(result);
  // A 200 without a JSON object, or whose `accepted` is not the boolean true, is still an answer,
  // but a refusal; lacking a reason of its own it is given "HTTP 200".
  answer.accepted = result.status == 200 && body && field(*body, "accepted") == true;
  if (answer.accepted) {
    answer.score = field(*body, "score").is_number_integer() ? field(*body, "score").get<std::int64_t>() : 0;
    answer.rank = field(*body, "rank").is_number_integer() ? field(*body, "rank").get<std::int64_t>() : 0;
  } else {
    answer.reason = body && field(*body, "reason").is_string() ? field(*body, "reason").get<std::string>()
                                                               : failure(result);
  }
  return answer;
}

}  // namespace

// boardRows() puts the id into its path unescaped, so characters that would split a URL, such as a
// slash, "?" or "&", must not pass.
bool isBoardId(std::string_view id) {
  return !id.empty() && id.size() <= kLongestId &&
         id.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.-") ==
             std::string_view::npos;
}

// Lower-case hex only: "3fa9" passes, "3FA9" and an empty id do not. The id also names the files
// of ReplayOutbox, so it must hold no dot or slash.
bool isServerId(std::string_view id) {
  return !id.empty() && id.size() <= kLongestId && id.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

ServerClient::ServerClient(const ServerAddress& address) : http_(makeHttpTransport(address)) {}

ServerClient::~ServerClient() = default;

void ServerClient::createPlayer(const std::string& name, Done<std::optional<PlayerAccount>> done) {
  http_->send(
      {"POST", "/api/v1/players", {}, nlohmann::json{{"name", name}}.dump(), "application/json"},
      [name, done = std::move(done)](const HttpReply& result) {
        const auto body = result.status == 201 ? jsonBody(result) : std::nullopt;
        if (!body || !field(*body, "id").is_string() || !field(*body, "token").is_string()) {
          engine::Log::write("online: no player made: " + failure(result));
          done(std::nullopt);
          return;
        }
        // The name is the one that was sent; the reply is not asked for it.
        done(PlayerAccount{field(*body, "id").get<std::string>(), field(*body, "token").get<std::string>(), name});
      });
}

void ServerClient::renamePlayer(const std::string& token, const std::string& name, Done<std::string> done) {
  http_->send({"PATCH", "/api/v1/players/me", bearer(token), nlohmann::json{{"name", name}}.dump(), "application/json"},
              [done = std::move(done)](const HttpReply& result) {
                // An empty text means success. failure() never returns an empty one, so the two
                // cannot be confused.
                done(result.status == 200 ? std::string() : failure(result));
              });
}

void ServerClient::takeTicket(const std::string& token, const TicketRequest& request,
                              Done<std::optional<Ticket>> done) {
  nlohmann::json asked{{"control", request.control}};
  // An empty difficulty asks for the daily challenge. The level is then not sent; the ticket takes
  // both from the reply.
  if (request.difficulty.empty()) {
    asked["daily"] = true;
  } else {
    asked["difficulty"] = request.difficulty;
    asked["level"] = request.level;
  }
  http_->send({"POST", "/api/v1/matches", bearer(token), asked.dump(), "application/json"},
              [done = std::move(done)](const HttpReply& result) {
                const auto body = result.status == 201 ? jsonBody(result) : std::nullopt;
                // The match id is checked here because it goes on into file names and request
                // paths. The seed must be an unsigned number, so that a negative or fractional one
                // is refused rather than converted.
                if (!body || !field(*body, "match").is_string() ||
                    !isServerId(field(*body, "match").get<std::string>()) ||
                    !field(*body, "seed").is_number_unsigned() || !field(*body, "difficulty").is_string() ||
                    !field(*body, "level").is_number_integer()) {
                  engine::Log::write("online: no ticket: " + failure(result));
                  done(std::nullopt);
                  return;
                }
                done(Ticket{field(*body, "match").get<std::string>(), field(*body, "seed").get<std::uint64_t>(),
                            field(*body, "difficulty").get<std::string>(), field(*body, "level").get<int>()});
              });
}

void ServerClient::sendReplay(const std::string& token, const std::string& match, const std::string& replay,
                              std::int64_t score, Done<ReplayAnswer> done) {
  Headers headers = bearer(token);
  // The body is the replay text alone, so the score travels in a header.
  headers.emplace_back("X-Cuptoss-Score", std::to_string(score));
  http_->send({"POST", "/api/v1/matches/" + match + "/replay", headers, replay, "text/plain"},
              [done = std::move(done)](const HttpReply& result) { done(replayAnswer(result)); });
}

void ServerClient::boards(Done<std::optional<std::vector<Board>>> done) {
  http_->send({"GET", "/api/v1/boards", {}, {}, {}}, [done = std::move(done)](const HttpReply& result) {
    // The answer is a list, which jsonBody() would refuse. On another status the value stays null,
    // fails the array test below and ends as nullopt.
    const nlohmann::json list = result.status == 200 ? nlohmann::json::parse(result.body, nullptr, false)
                                                     : nlohmann::json();
    if (!list.is_array()) {
      done(std::nullopt);
      return;
    }
    std::vector<Board> boards;
    // An odd entry is skipped without losing the others, so `done` may get an empty list, which
    // differs from the nullopt of a failed request.
    for (const nlohmann::json& board : list)
      if (board.is_object() && field(board, "id").is_string() && isBoardId(field(board, "id").get<std::string>()) &&
          field(board, "title").is_string())
        boards.push_back({field(board, "id").get<std::string>(), field(board, "title").get<std::string>()});
    done(std::move(boards));
  });
}

void ServerClient::dailyChallenge(const std::string& token, Done<std::optional<engine::DailyChallenge>> done) {
  http_->send(
      {"GET", "/api/v1/daily", token.empty() ? Headers() : bearer(token), {}, {}},
      [done = std::move(done)](const HttpReply& result) {
        const auto body = result.status == 200 ? jsonBody(result) : std::nullopt;
        if (!body || !field(*body, "difficulty").is_string() || !field(*body, "level").is_number_integer()) {
          done(std::nullopt);
          return;
        }
        engine::DailyChallenge daily{field(*body, "difficulty").get<std::string>(), field(*body, "level").get<int>()};
        // The rank stays as DailyChallenge sets it by default when the reply has none; its absence
        // is no failure.
        if (field(*body, "rank").is_number_integer()) daily.rank = field(*body, "rank").get<std::int64_t>();
        done(std::move(daily));
      });
}

void ServerClient::boardRows(const std::string& token, const std::string& board, std::string_view window, int limit,
                             Done<std::optional<std::vector<BoardRow>>> done) {
  // `board` and `window` go in as they are, so both must already be fit for a URL. "around=me" is
  // added only with a token, which is what tells the server who is asking.
  std::string path = "/api/v1/boards/" + board + "?window=" + std::string(window) + "&limit=" + std::to_string(limit);
  if (!token.empty()) path += "&around=me";
  http_->send({"GET", path, token.empty() ? Headers() : bearer(token), {}, {}}, [done = std::move(done)](
                                                                                    const HttpReply& result) {
    const nlohmann::json list = result.status == 200 ? nlohmann::json::parse(result.body, nullptr, false)
                                                     : nlohmann::json();
    if (!list.is_array()) {
      done(std::nullopt);
      return;
    }
    std::vector<BoardRow> rows;
    for (const nlohmann::json& row : list) {
      // Rank and score are required, and a row without them is left out; a missing text field
      // merely becomes empty.
      if (!row.is_object() || !field(row, "rank").is_number_integer() || !field(row, "score").is_number_integer())
        continue;
      const auto text = [&row](const char* key) {
        return field(row, key).is_string() ? field(row, key).get<std::string>() : "";
      };
      rows.push_back({field(row, "rank").get<std::int64_t>(), text("player"), text("name"),
                      field(row, "score").get<std::int64_t>(), text("date"), text("replay")});
    }
    done(std::move(rows));
  });
}

void ServerClient::replay(const std::string& match, Done<std::optional<std::string>> done) {
  // An id that is no server id never reaches the path: `done` is called within this call and no
  // request is made.
  if (!isServerId(match)) {
    done(std::nullopt);
    return;
  }
  // The reply is taken by value so that its body, which may be large, can be moved out instead of
  // copied.
  http_->send({"GET", "/api/v1/replays/" + match, {}, {}, {}}, [done = std::move(done)](HttpReply result) {
    done(result.status == 200 ? std::optional(std::move(result.body)) : std::nullopt);
  });
}

}  // namespace online
