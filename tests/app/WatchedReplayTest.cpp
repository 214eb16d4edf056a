// A board entry watched in the game, against a real server process on
// loopback: a tapped row's match plays in the next run as `cuptoss --replay`
// of the server's file plays it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/FileText.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

std::string quoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

TEST(WatchedReplayTest, ATappedBoardRowPlaysItsMatchAsTheReplayOfTheServersFile) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  const std::string game = quoted(CUPTOSS_PROGRAM) + " --headless --server " + server.url() + " --data-dir " +
                           quoted(path("game")) + " --frames 31000 ";
  // A ranked match with a throw every few seconds, so that its replay holds input.
  std::ofstream drags(path("drags"));
  for (int frame = 100; frame < 30000; frame += 200)
    drags << frame << " down 540 576\n" << frame + 5 << " move 540 900\n" << frame + 10 << " up 540 1268\n";
  drags.close();
  ASSERT_EQ(std::system((game + "--play Easy:1 --input " + quoted(path("drags")) + " 2>/dev/null").c_str()), 0);

  // The menu's Leaderboard, then the player's row under the board's first
  // heading, tapped again and again until the server's board is up.
  std::ofstream taps(path("taps"));
  taps << "100 down 455 670\n101 up 455 670\n";
  for (int frame = 400; frame < 6000; frame += 200)
    taps << frame << " down 540 1124\n" << frame + 1 << " up 540 1124\n";
  taps.close();
  ASSERT_EQ(std::system((game + "--input " + quoted(path("taps")) + " --trace " + quoted(path("watched")) + " 2>" +
                         quoted(path("log")))
                            .c_str()),
            0)
      << readAll(path("log"));

  httplib::Client client("127.0.0.1", server.port());
  const auto rows = client.Get("/api/v1/boards/cuptoss_leader_board");
  ASSERT_TRUE(rows && rows->status == 200);
  const auto replay =
      client.Get("/api/v1/replays/" + nlohmann::json::parse(rows->body).at(0)["replay"].get<std::string>());
  ASSERT_TRUE(replay && replay->status == 200);
  std::ofstream(path("replay")) << replay->body;
  ASSERT_EQ(std::system((quoted(CUPTOSS_PROGRAM) + " --data-dir " + quoted(path("fresh")) + " --replay " +
                         quoted(path("replay")) + " --trace " + quoted(path("replayed")) + " 2>/dev/null")
                            .c_str()),
            0);
  const std::string watched = readAll(path("watched"));
  EXPECT_NE(watched.find(" match throw Player"), std::string::npos) << watched;
  EXPECT_EQ(watched, readAll(path("replayed")));
}
