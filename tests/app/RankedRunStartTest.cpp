// Ranked matches started from the game's screens, each a run of its own
// with a ticket of its own, against a real server process on loopback:
// today's challenge from the menu's daily button, and another go from the
// lose screen's Replay.
#include <gtest/gtest.h>

#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>

#include "support/FileText.h"
#include "support/LoseScreenTap.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// A tap every few seconds at `at`, for a button that shows once the server answers.
void writeTaps(const std::string& file, int first, int last, const std::string& at) {
  std::ofstream taps(file);
  for (int frame = first; frame <= last; frame += 200)
    taps << frame << " down " << at << "\n" << frame + 1 << " up " << at << "\n";
}

std::set<std::string> rankedMatches(const std::string& log) {
  static const std::regex ranked("online: ranked match ([0-9a-f]+)");
  std::set<std::string> matches;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), ranked); it != std::sregex_iterator(); ++it)
    matches.insert((*it)[1]);
  return matches;
}

}  // namespace

TEST(RankedRunStartTest, TheDailyButtonPlaysTodaysLevelRankedOnceAndThenShowsTheRank) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  // Until the run quits for the match: a fast build on a loaded machine
  // passes 40,000 frames before the server answers.
  writeTaps(path("taps"), 200, 999800, "540 65");  // the menu's daily button
  const std::string game = quoted(CUPTOSS_PROGRAM) + " --headless --server " + server.url() + " --data-dir " +
                           quoted(path("game")) + " --name Ann ";
  const auto play = [&](const std::string& flags) {
    return std::system((game + flags + " 2>" + quoted(path("log"))).c_str());
  };

  ASSERT_EQ(play("--frames 1000000 --input " + quoted(path("taps"))), 0);
  std::string log = readAll(path("log"));
  EXPECT_EQ(rankedMatches(log).size(), 1u) << log;
  EXPECT_NE(log.find("accepted: score 0, rank 1"), std::string::npos) << log;
  httplib::Client client("127.0.0.1", server.port());
  const nlohmann::json rows = nlohmann::json::parse(client.Get("/api/v1/boards/daily")->body);
  ASSERT_EQ(rows.size(), 1u) << rows.dump();
  EXPECT_EQ(rows[0]["name"], "Ann");
  const nlohmann::json today = nlohmann::json::parse(client.Get("/api/v1/daily")->body);
  const std::string replay = client.Get("/api/v1/replays/" + rows[0]["replay"].get<std::string>())->body;
  EXPECT_NE(replay.find(" --play " + today["difficulty"].get<std::string>() + ":" +
                        std::to_string(today["level"].get<int>()) + " "),
            std::string::npos)
      << replay;

  // Played today: the button opens the boards, and --daily gets no second ticket.
  for (const std::string& flags : {"--input " + quoted(path("taps")), std::string("--daily")}) {
    ASSERT_EQ(play("--frames 40000 " + flags), 0);
    log = readAll(path("log"));
    EXPECT_EQ(rankedMatches(log).size(), 0u) << flags << "\n" << log;
  }
  EXPECT_NE(log.find("no ticket: HTTP 409"), std::string::npos) << log;
  EXPECT_EQ(nlohmann::json::parse(client.Get("/api/v1/boards/daily")->body).size(), 1u);
}

TEST(RankedRunStartTest, TheLoseScreensReplayOfARankedMatchIsRankedWithANewTicket) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  const auto frame = testing_support::writeLoseScreenTap(folder.path(), "BtnReplay", path("tap"));
  ASSERT_TRUE(frame);

  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  ASSERT_EQ(std::system((quoted(CUPTOSS_PROGRAM) + " --headless --server " + server.url() + " --data-dir " +
                         quoted(path("game")) + " --play Easy:1 --frames 31000 --input " + quoted(path("tap")) + " 2>" +
                         quoted(path("log")))
                            .c_str()),
            0);
  const std::string log = readAll(path("log"));
  EXPECT_EQ(rankedMatches(log).size(), 2u) << log;
  httplib::Client client("127.0.0.1", server.port());
  const nlohmann::json rows = nlohmann::json::parse(client.Get("/api/v1/boards/cuptoss_leader_board")->body);
  EXPECT_EQ(rows.size(), 1u) << rows.dump();  // the player's best, once
}
