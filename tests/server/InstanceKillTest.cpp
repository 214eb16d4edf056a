// Three instances behind haproxy on one PostgreSQL database, many players
// sending real replays, and one instance killed with SIGKILL while they
// do: no replay answered 202 is lost, the players' resends bring the rest
// in, and each match is counted once on the board. CUPTOSS_FAULTS=long
// runs it with many more players.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/Balancer.h"
#include "server/LoadPlayers.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using namespace testing_support;

// A checker forks a child for each replay it checks, which it holds claimed meanwhile.
bool checking(const ServerProcess& server) {
  for (const pid_t checker : server.checkers()) {
    std::ifstream children("/proc/" + std::to_string(checker) + "/task/" + std::to_string(checker) + "/children");
    pid_t child = 0;
    if (children >> child) return true;
  }
  return false;
}

TEST(InstanceKillTest, NoAcknowledgedReplayIsLostAndEachIsCountedOnce) {
  const int count = longFaults() ? 240 : 12;
  TempFolder folder;
  const PostgresDatabase database;
  // Every replay is answered 202 once stored; a short claim hands the killed one's on soon.
  std::vector<std::string> flags = {"--verdict-wait", "0", "--claim-seconds", "2"};
  const std::vector<std::string> rates = unlimitedRates();
  flags.insert(flags.end(), rates.begin(), rates.end());
  ServerProcess victim(folder.path() / "one", database.url(), flags);
  const ServerProcess two(folder.path() / "two", database.url(), flags);
  const ServerProcess three(folder.path() / "three", database.url(), flags);
  const Balancer balancer(folder.path(), {victim.port(), two.port(), three.port()});
  httplib::Client http = balancer.client();
  const std::vector<LoadPlayer> players = preparePlayers(http, folder.path() / "matches", count);
  ASSERT_EQ(players.size(), static_cast<std::size_t>(count));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(longFaults() ? 600 : 90);
  LoadSenders senders(balancer.port(), players, deadline);
  while (!checking(victim) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const int answeredBeforeTheKill = senders.answered();
  kill(victim.pid(), SIGKILL);
  const std::vector<Outcome>& outcomes = senders.outcomes();

  int acknowledged = 0;
  for (std::size_t index = 0; index < players.size(); ++index) {
    EXPECT_FALSE(outcomes[index].forgotten) << "player " << index << "'s replay was answered 202, then lost";
    EXPECT_EQ(outcomes[index].status, 200) << "player " << index;
    EXPECT_EQ(outcomes[index].score, players[index].recorded.score) << "player " << index;
    acknowledged += outcomes[index].acknowledged ? 1 : 0;
  }
  EXPECT_GT(acknowledged, 0);
  EXPECT_LT(answeredBeforeTheKill, count) << "the kill came after the load";
  server::PostgresConnection check(database.url());
  EXPECT_EQ(check.run("SELECT COUNT(*), COUNT(DISTINCT player_id) FROM bests", {})[0],
            (server::SqlRow{std::to_string(count), std::to_string(count)}));
  EXPECT_EQ(check.run("SELECT COUNT(*) FROM entries", {})[0][0], std::to_string(count));
  EXPECT_EQ(check.run("SELECT COUNT(*) FROM submissions", {})[0][0], "0");
}

}  // namespace
