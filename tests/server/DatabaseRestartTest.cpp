// A server on a PostgreSQL cluster of the test's own, restarted under it:
// meanwhile every request gets a 503 at once, and once the database is
// back the server answers again by itself, with nothing lost.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;

class OwnCluster {
 public:
  explicit OwnCluster(std::filesystem::path state) : state_(std::move(state)) {
    control("start");
    std::ifstream lines(state_);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("url=")) url_ = line.substr(4);
  }
  ~OwnCluster() { control("stop"); }
  OwnCluster(const OwnCluster&) = delete;
  OwnCluster& operator=(const OwnCluster&) = delete;

  // "start", "pause", "resume" or "stop".
  void control(const std::string& action) const {
    const std::string command = std::string(CUPTOSS_POSTGRES_CLUSTER) + " " + action + " '" + state_.string() + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
  }
  std::string url() const { return "postgresql:///postgres" + url_.substr(url_.find('?')); }

 private:
  std::filesystem::path state_;
  std::string url_;
};

TEST(DatabaseRestartTest, RequestsGet503AtOnceWhileTheDatabaseIsGoneAndTheServerRecoversByItself) {
  testing_support::TempFolder folder;
  const OwnCluster cluster(folder.path() / "cluster.state");
  testing_support::ServerProcess server(folder.path() / "server", cluster.url());
  httplib::Client http = server.client();
  // Longer than an answer of a server that does not wait for the database, shorter than a wait.
  http.set_read_timeout(3);
  const auto player = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
  ASSERT_TRUE(player);
  ASSERT_EQ(player->status, 201);
  const httplib::Headers bearer = {{"Authorization", "Bearer " + json::parse(player->body).value("token", "")}};
  const std::string board = "/api/v1/boards/cuptoss_leader_board";

  cluster.control("pause");
  for (int round = 0; round < 3; ++round) {
    for (const char* path : {"/healthz", board.c_str(), "/api/v1/players/me"}) {
      const auto answer = http.Get(path, bearer);
      ASSERT_TRUE(answer) << path << " did not answer at once";
      EXPECT_EQ(answer->status, 503) << path << " " << answer->body;
    }
    const auto write = http.Post("/api/v1/players", json{{"name", "Bob"}}.dump(), "application/json");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->status, 503) << write->body;
  }

  cluster.control("resume");
  int status = 0;
  for (int poll = 0; poll < 100 && status != 200; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto back = http.Get(board.c_str());
    status = back ? back->status : -1;
  }
  EXPECT_EQ(status, 200) << "the server is back within 10 seconds of its database";
  const auto me = http.Get("/api/v1/players/me", bearer);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);
  EXPECT_EQ(json::parse(me->body).value("name", ""), "Ann");
}

}  // namespace
