// Instances behind Debian's haproxy on loopback answer alike: a ticket taken
// from one instance is redeemed on another, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/Balancer.h"
#include "server/RecordedMatch.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Engine;

// Signs a player up, takes a ticket and sends a recorded replay through one haproxy address with
// two server processes behind it, then reads both processes' output to see which of them served
// what. The two get the same data folder and the same database URL, so what one request leaves for
// the next has to reach the other process through that storage. The run is made once on SQLite and
// once on PostgreSQL.
class LoadBalancerTest : public ::testing::TestWithParam<Engine> {};

TEST_P(LoadBalancerTest, ATicketTakenFromOneInstanceIsRedeemedOnAnother) {
  testing_support::TempFolder folder;
  std::optional<testing_support::PostgresDatabase> database;
  if (GetParam() == Engine::Postgres) database.emplace();
  const auto url = database ? std::optional<std::string>(database->url()) : std::nullopt;
  testing_support::ServerProcess one(folder.path() / "server", url), two(folder.path() / "server", url);
  const testing_support::Balancer balancer(folder.path(), {one.port(), two.port()});
  httplib::Client http = balancer.client();

  // In turn: the player on one instance, the ticket on the other, the replay on the first.
  const auto player = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
  ASSERT_TRUE(player);
  ASSERT_EQ(player->status, 201) << player->body;
  const httplib::Headers bearer = {{"Authorization", "Bearer " + json::parse(player->body).value("token", "")}};
  const auto ticket = http.Post("/api/v1/matches", bearer,
                                json{{"difficulty", "Easy"}, {"level", 1}, {"control", "swipe"}}.dump(),
                                "application/json");
  ASSERT_TRUE(ticket);
  ASSERT_EQ(ticket->status, 201) << ticket->body;
  const json taken = json::parse(ticket->body);
  // The match has to be recorded for the ticket's own seed, so it can be played only after the
  // ticket is taken.
  const auto match = testing_support::recordMatch(folder.path() / "match", "Easy:1", taken.value("seed", 0LL));
  httplib::Headers claim = bearer;
  claim.emplace("X-Cuptoss-Score", std::to_string(match.score));
  const auto verdict =
      http.Post(("/api/v1/matches/" + taken.value("match", "") + "/replay").c_str(), claim, match.replay, "text/plain");
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->status, 200) << verdict->body;
  EXPECT_EQ(json::parse(verdict->body).value("score", -1LL), match.score);

  // A request's log line may be written after its answer has been read, so both processes are
  // stopped before their output is searched.
  one.stop();
  two.stop();
  const std::string ticketLine = " POST /api/v1/matches 201 ";
  const std::string replayLine = " POST /api/v1/matches/" + taken.value("match", "") + "/replay 200 ";
  const std::string first = one.output(), second = two.output();
  const bool ticketOnOne = first.find(ticketLine) != std::string::npos;
  // Two booleans that must differ: the ticket's line stands in exactly one of the outputs, and
  // this fails when it is in both or in neither.
  EXPECT_NE(ticketOnOne, second.find(ticketLine) != std::string::npos) << first << second;
  EXPECT_NE((ticketOnOne ? second : first).find(replayLine), std::string::npos) << first << second;
}

std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, LoadBalancerTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
