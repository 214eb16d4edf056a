// The contract of docs/api.md against a real server process on loopback,
// on SQLite and on PostgreSQL alike.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/RecordedMatch.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Engine;

struct Answer {
  int status = 0;
  json body;
};

class ServerApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::Postgres) database_.emplace();
    server_.emplace(dataDir(), databaseUrl());
  }

  // Every instance of a test shares the database: the SQLite file in one data folder, or the PostgreSQL one.
  std::filesystem::path dataDir() const { return folder_.path() / "server"; }
  std::optional<std::string> databaseUrl() const {
    return database_ ? std::optional<std::string>(database_->url()) : std::nullopt;
  }

  static Answer send(const testing_support::ServerProcess& server, const std::string& method, const std::string& path,
                     const std::string& body, const std::string& token, httplib::Headers headers = {},
                     const char* type = "application/json") {
    httplib::Client http = server.client();
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET"     ? http.Get(path.c_str(), headers)
                             : method == "PATCH" ? http.Patch(path.c_str(), headers, body, type)
                                                 : http.Post(path.c_str(), headers, body, type);
    if (!result) return {-1, {}};
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  Answer send(const std::string& method, const std::string& path, const std::string& body = {},
              const std::string& token = {}) {
    return send(*server_, method, path, body, token);
  }

  std::string newPlayer(const std::string& name) {
    const Answer answer = send("POST", "/api/v1/players", json{{"name", name}}.dump());
    EXPECT_EQ(answer.status, 201) << answer.body;
    return answer.body.value("token", "");
  }
  static json ticket(const testing_support::ServerProcess& server, const std::string& token, const char* difficulty,
                     int level) {
    const Answer answer = send(server, "POST", "/api/v1/matches",
                               json{{"difficulty", difficulty}, {"level", level}, {"control", "swipe"}}.dump(), token);
    EXPECT_EQ(answer.status, 201) << answer.body;
    return answer.body;
  }
  json ticket(const std::string& token, const char* difficulty = "Easy", int level = 1) {
    return ticket(*server_, token, difficulty, level);
  }
  Answer submit(const std::string& token, const json& ticket, const std::string& replay, long long score) {
    return send(*server_, "POST", "/api/v1/matches/" + ticket.value("match", "") + "/replay", replay, token,
                {{"X-Cuptoss-Score", std::to_string(score)}}, "text/plain");
  }
  testing_support::RecordedMatch play(const std::string& name, const json& ticket) {
    return testing_support::recordMatch(folder_.path() / name,
                                        ticket.value("difficulty", "") + ":" + std::to_string(ticket.value("level", 0)),
                                        ticket.value("seed", 0LL));
  }

  testing_support::TempFolder folder_;
  std::optional<testing_support::PostgresDatabase> database_;
  std::optional<testing_support::ServerProcess> server_;
};

std::string board() { return "/api/v1/boards/cuptoss_leader_board"; }

TEST_P(ServerApiTest, APlayedMatchGoesOnTheBoardWithItsRankAndItsTicketCountsOnce) {
  const std::string ann = newPlayer("Ann"), bob = newPlayer("Bob");
  const json annTicket = ticket(ann), bobTicket = ticket(bob);
  const auto annMatch = play("ann", annTicket), bobMatch = play("bob", bobTicket);
  ASSERT_GT(annMatch.score, 0);
  ASSERT_GT(bobMatch.score, 0);

  const Answer annAnswer = submit(ann, annTicket, annMatch.replay, annMatch.score);
  EXPECT_EQ(annAnswer.status, 200) << annAnswer.body;
  EXPECT_EQ(annAnswer.body, (json{{"accepted", true}, {"score", annMatch.score}, {"rank", 1},
                                   {"board", "cuptoss_leader_board"}}));
  const Answer bobAnswer = submit(bob, bobTicket, bobMatch.replay, bobMatch.score);
  EXPECT_EQ(bobAnswer.body.value("rank", 0), bobMatch.score >= annMatch.score ? 1 : 2) << bobAnswer.body;

  // The same replay again gets the same answer; another one is refused.
  const Answer again = submit(ann, annTicket, annMatch.replay, annMatch.score);
  EXPECT_EQ(again.status, annAnswer.status);
  EXPECT_EQ(again.body, annAnswer.body);
  const Answer other = submit(ann, annTicket, bobMatch.replay, bobMatch.score);
  EXPECT_EQ(other.status, 409) << other.body;
  EXPECT_FALSE(other.body.value("accepted", true));

  const Answer rows = send("GET", board() + "?window=day");
  ASSERT_EQ(rows.status, 200) << rows.body;
  ASSERT_EQ(rows.body.size(), 2u) << rows.body;
  // Best first; an equal score shares the rank and comes after the earlier one.
  const bool bobFirst = bobMatch.score > annMatch.score;
  const json& annRow = rows.body[bobFirst ? 1 : 0];
  const json& bobRow = rows.body[bobFirst ? 0 : 1];
  EXPECT_EQ(annRow.value("name", ""), "Ann");
  EXPECT_EQ(annRow.value("score", 0LL), annMatch.score);
  EXPECT_EQ(annRow.value("rank", 0), bobFirst ? 2 : 1);
  EXPECT_EQ(annRow.value("replay", ""), annTicket.value("match", ""));
  EXPECT_EQ(bobRow.value("name", ""), "Bob");
  EXPECT_EQ(bobRow.value("rank", 0), bobMatch.score < annMatch.score ? 2 : 1);
  EXPECT_EQ(send("GET", board() + "?limit=1&around=me", {}, bob).body[0].value("name", ""), "Bob");

  httplib::Client http = server_->client();
  const auto replay = http.Get(("/api/v1/replays/" + annTicket.value("match", "")).c_str());
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->body, annMatch.replay);
}

TEST_P(ServerApiTest, ARefusedReplaySaysWhy) {
  const std::string ann = newPlayer("Ann");
  const json first = ticket(ann);
  const auto recorded = play("first", first);
  ASSERT_GT(recorded.score, 0);
  ASSERT_EQ(submit(ann, first, recorded.replay, recorded.score).status, 200);

  const auto replace = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // A replay recorded for its own ticket, changed; or the first one, whose seed is not the new ticket's.
  struct Case {
    const char* name;
    std::function<std::pair<std::string, long long>(const testing_support::RecordedMatch& own)> replay;
    const char* reason;
  };
  const Case cases[] = {
      {"one input event changed",
       [&](const auto& own) { return std::pair(replace(own.replay, " up 515 1296\n", " up 300 1296\n"), own.score); },
       "the claimed score is not the score the replay reaches"},
      {"another seed", [&](const auto&) { return std::pair(recorded.replay, recorded.score); },
       "the replay's seed is not the ticket's"},
      {"a player-model flag",
       [&](const auto& own) { return std::pair(replace(own.replay, "\nflags", "\nflags --autoplay 0.9"), own.score); },
       "a player model played the match"},
      {"another game version",
       [&](const auto& own) { return std::pair(replace(own.replay, " game ", " game 0.0."), own.score); },
       "the replay was recorded by another game version"},
      {"a truncated file",
       [&](const auto& own) { return std::pair(own.replay.substr(0, own.replay.find('\n', 400) + 1), own.score); },
       "the replay's match does not reach its end"},
      {"a claimed score off by one", [&](const auto& own) { return std::pair(own.replay, own.score + 1); },
       "the claimed score is not the score the replay reaches"},
  };
  // Each case's match is recorded for its own ticket, all at once.
  std::vector<json> tickets;
  std::vector<std::future<testing_support::RecordedMatch>> matches;
  for (const Case& c : cases) {
    tickets.push_back(ticket(ann));
    matches.push_back(std::async(std::launch::async, [this, &c, own = tickets.back()] { return play(c.name, own); }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const json& own = tickets[index];
    const auto [replay, score] = c.replay(matches[index].get());
    const Answer answer = submit(ann, own, replay, score);
    EXPECT_EQ(answer.status, 422) << c.name << ": " << answer.body;
    EXPECT_FALSE(answer.body.value("accepted", true)) << c.name;
    EXPECT_TRUE(answer.body.value("reason", "").starts_with(c.reason)) << c.name << ": " << answer.body;
  }

  // A ticket of an instance that lets tickets live no time at all, on the same database.
  testing_support::ServerProcess hasty(dataDir(), databaseUrl(), {"--ticket-seconds", "0"});
  const json stale = ticket(hasty, ann, "Easy", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  const Answer expired = submit(ann, stale, recorded.replay, recorded.score);
  EXPECT_EQ(expired.status, 422) << expired.body;
  EXPECT_EQ(expired.body.value("reason", ""), "the match's ticket has expired");

  // None of them reached the board.
  const Answer rows = send("GET", board());
  ASSERT_EQ(rows.body.size(), 1u) << rows.body;
  EXPECT_EQ(rows.body[0].value("score", 0LL), recorded.score);
}

TEST_P(ServerApiTest, ABadNameIsRefusedAndSaysWhy) {
  const struct {
    std::string name;
    const char* reason;  // empty for a good name
  } cases[] = {
      {"Zoë O'Neil-Smith_2.", ""},
      {"", "a name is 1 to 24 characters long"},
      {std::string(25, 'a'), "a name is 1 to 24 characters long"},
      {"Ann\u200b", "a name holds letters, digits, spaces and _-.' only, not U+200B"},
      {"tab\tname", "a name holds letters, digits, spaces and _-.' only, not U+0009"},
      {" Ann", "a name does not begin or end with a space"},
  };
  const std::string token = newPlayer("Ann");
  for (const auto& c : cases) {
    for (const char* method : {"POST", "PATCH"}) {
      const Answer answer = send(method, method == std::string("POST") ? "/api/v1/players" : "/api/v1/players/me",
                                 json{{"name", c.name}}.dump(), token);
      if (*c.reason == '\0') {
        EXPECT_EQ(answer.status, method == std::string("POST") ? 201 : 200) << c.name << answer.body;
      } else {
        EXPECT_EQ(answer.status, 422) << c.name;
        EXPECT_EQ(answer.body.value("error", ""), c.reason) << c.name;
      }
    }
  }
  EXPECT_EQ(send("PATCH", "/api/v1/players/me", json{{"name", "Eve"}}.dump(), "0123").status, 401);
  EXPECT_EQ(send("GET", "/api/v1/players/me", {}, token).body.value("name", ""), "Zoë O'Neil-Smith_2.");
}

TEST_P(ServerApiTest, TheDailyChallengeIsTheSameForAllAndOneTicketADay) {
  const std::string ann = newPlayer("Ann"), bob = newPlayer("Bob");
  const Answer today = send("GET", "/api/v1/daily");
  ASSERT_EQ(today.status, 200);
  EXPECT_EQ(send("GET", "/api/v1/daily", {}, bob).body, today.body);
  const std::string daily = json{{"daily", true}, {"control", "bars"}}.dump();
  for (const std::string& token : {ann, bob}) {
    const Answer ticket = send("POST", "/api/v1/matches", daily, token);
    ASSERT_EQ(ticket.status, 201) << ticket.body;
    EXPECT_EQ(ticket.body.value("seed", 0LL), today.body.value("seed", 1LL));
    EXPECT_EQ(ticket.body.value("level", 0), today.body.value("level", 1));
    EXPECT_EQ(ticket.body.value("board", ""), "daily");
    EXPECT_EQ(send("POST", "/api/v1/matches", daily, token).status, 409);
  }
  EXPECT_EQ(send("GET", "/api/v1/boards/daily").body, json::array());
}

TEST_P(ServerApiTest, WritesOverTheRateAreRefusedOnEveryInstance) {
  // Two instances on one database share the count.
  const std::vector<std::string> strict = {"--writes-per-minute", "3"};
  testing_support::ServerProcess one(dataDir(), databaseUrl(), strict), two(dataDir(), databaseUrl(), strict);
  const std::string body = json{{"name", "Ann"}}.dump();
  EXPECT_EQ(send(one, "POST", "/api/v1/players", body, {}).status, 201);
  EXPECT_EQ(send(two, "POST", "/api/v1/players", body, {}).status, 201);
  EXPECT_EQ(send(one, "POST", "/api/v1/players", body, {}).status, 201);
  EXPECT_EQ(send(two, "POST", "/api/v1/players", body, {}).status, 429);
  EXPECT_EQ(send(one, "GET", "/healthz", {}, {}).status, 200);
}

std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) { return testing_support::engineName(tested.param); }

INSTANTIATE_TEST_SUITE_P(BothEngines, ServerApiTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
