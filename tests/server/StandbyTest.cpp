// A server writing to a primary and reading its boards from a streaming
// standby of it; once the standby is promoted by hand, the server finds it
// and writes there by itself, with nothing written before lost.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/LoadPlayers.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

// Starts, promotes and stops a PostgreSQL primary and standby through an outside shell command,
// and hands their two addresses to a server process. Both tests create the folder, then the pair,
// then the server; destruction runs in reverse, so the server object goes before its databases are
// stopped. The first test follows single requests across a promotion. The second promotes while
// senders are at work and a reader thread polls the board, sharing three atomics with the test
// body.
class StandbyPair {
 public:
  explicit StandbyPair(std::filesystem::path folder) : folder_(std::move(folder)) {
    const auto addresses = folder_.string() + ".addresses";
    control("start", " > '" + addresses + "'");
    std::ifstream lines(addresses);
    // The start command prints pairs of a flag and an address; the address after --database is the
    // primary's, and one after another flag is taken as the standby's.
    for (std::string flag, url; lines >> flag >> url;) (flag == "--database" ? database_ : readDatabase_) = url;
  }
  ~StandbyPair() { control("stop"); }
  // A copy's destructor would stop the same pair a second time.
  StandbyPair(const StandbyPair&) = delete;
  StandbyPair& operator=(const StandbyPair&) = delete;

  void control(const std::string& action, const std::string& redirect = {}) const {
    const std::string command =
        std::string(CUPTOSS_POSTGRES_STANDBY) + " " + action + " '" + folder_.string() + "'" + redirect;
    // ADD_FAILURE records the failure without returning, so it also works when called from the
    // constructor and destructor.
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }
  const std::string& database() const { return database_; }
  const std::string& readDatabase() const { return readDatabase_; }

 private:
  std::filesystem::path folder_;
  std::string database_;
  std::string readDatabase_;
};

TEST(StandbyTest, BoardsAreReadOnTheStandbyAndOncePromotedItTakesTheWrites) {
  testing_support::TempFolder folder;
  const StandbyPair pair(folder.path() / "pair");
  testing_support::ServerProcess server(folder.path() / "server", pair.database(),
                                        {"--read-database", pair.readDatabase()});
  httplib::Client http = server.client();
  const auto player = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
  ASSERT_TRUE(player);
  ASSERT_EQ(player->status, 201);
  const httplib::Headers bearer = {{"Authorization", "Bearer " + json::parse(player->body).value("token", "")}};
  const auto board = http.Get("/api/v1/boards/cuptoss_leader_board");
  ASSERT_TRUE(board);
  EXPECT_EQ(board->status, 200);
  // The only connections the standby has are the board's.
  server::PostgresConnection standby(pair.readDatabase());
  EXPECT_EQ(standby.run("SELECT pg_is_in_recovery()", {})[0][0], "t");
  // Leaving out this query's own backend keeps the test's connection out of the count, so the 1 is
  // the server's.
  EXPECT_EQ(standby.run("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = 'cuptoss'"
                        " AND backend_type = 'client backend' AND pid <> pg_backend_pid()",
                        {})[0][0],
            "1");
  const auto metrics = http.Get("/metrics");
  ASSERT_TRUE(metrics);
  // The leading newline and trailing space match a sample line itself, not a "#" line that
  // mentions the name.
  EXPECT_NE(metrics->body.find("\ncuptoss_standby_lag_seconds "), std::string::npos) << metrics->body;

  pair.control("promote");
  // A request on a connection to the lost primary fails; the next connects to the promoted standby.
  int status = 0;
  // No answer counts as status 0 and is tried again; the pauses add up to 5 seconds at most.
  for (int attempt = 0; attempt < 20 && status != 201; ++attempt) {
    const auto answer = http.Post("/api/v1/players", json{{"name", "Bob"}}.dump(), "application/json");
    status = answer ? answer->status : 0;
    if (status != 201) std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  EXPECT_EQ(status, 201);
  // Ann's token was issued before the promotion, so a 200 shows that her record reached the
  // standby.
  const auto me = http.Get("/api/v1/players/me", bearer);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200) << me->body;
}

TEST(StandbyTest, PromotedUnderLoadTheServiceGoesOnAndNoAcknowledgedReplayIsLost) {
  using namespace testing_support;
  TempFolder folder;
  const StandbyPair pair(folder.path() / "pair");
  std::vector<std::string> flags = {
      "--read-database", pair.readDatabase(), "--verdict-wait", "200", "--claim-seconds", "2"};
  const std::vector<std::string> rates = unlimitedRates();
  flags.insert(flags.end(), rates.begin(), rates.end());
  ServerProcess server(folder.path() / "server", pair.database(), flags);
  httplib::Client http = server.client();
  const int count = longFaults() ? 120 : 8;
  const std::vector<LoadPlayer> players = preparePlayers(http, folder.path() / "matches", count);
  // This returns before the reader thread exists; a fatal assertion between its start and its join
  // would destroy a joinable thread and end the program.
  ASSERT_EQ(players.size(), static_cast<std::size_t>(count));

  std::atomic<bool> loading = true;
  std::atomic<int> hungReads = 0, lastRead = 0;
  std::thread reader([&] {
    httplib::Client board("127.0.0.1", server.port());
    // A read stuck for 10 seconds comes back empty and is counted as hung, so the join cannot wait
    // on it forever.
    board.set_read_timeout(10);
    while (loading) {
      const auto read = board.Get("/api/v1/boards/cuptoss_leader_board");
      // Overwritten on each pass: an error status midway is tolerated, but the last read must be a
      // 200.
      lastRead = read ? read->status : 0;
      hungReads += read ? 0 : 1;
    }
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(longFaults() ? 600 : 90);
  LoadSenders senders(server.port(), players, deadline);
  // Promotes once a quarter of the players are answered, 2 of 8 or 30 of 120, or at the deadline
  // if the load stalls.
  while (senders.answered() < count / 4 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  pair.control("promote");
  const std::vector<Outcome>& outcomes = senders.outcomes();
  loading = false;
  reader.join();

  for (std::size_t index = 0; index < players.size(); ++index) {
    EXPECT_FALSE(outcomes[index].forgotten) << "player " << index << "'s replay was answered 202, then lost";
    EXPECT_EQ(outcomes[index].status, 200) << "player " << index;
  }
  EXPECT_EQ(hungReads, 0) << "a board read waited on the lost primary";
  EXPECT_EQ(lastRead, 200);
  const auto board = http.Get("/api/v1/boards/cuptoss_leader_board?limit=100");
  ASSERT_TRUE(board);
  // With 8 players all 8 must be listed; with 120 the limit cuts the list to 100.
  EXPECT_EQ(json::parse(board->body).size(), static_cast<std::size_t>(std::min(count, 100)));
}

}  // namespace
