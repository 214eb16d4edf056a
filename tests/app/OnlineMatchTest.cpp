// A ranked match against a real server process on loopback: its replay goes
// up from the outbox in the data folder, and a server that is down at the
// match's end gets it once it is up again, once.
#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>

#include "engine/LocalGameServices.h"
#include "platform/online/OnlineGameServices.h"
#include "support/FileText.h"
#include "support/LoseScreenTap.h"
#include "support/RuntimeTest.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

// Makes one shell word of a path or name that may hold spaces or tabs. The word must contain no
// single quote, which would end the quoting early.
std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The game on `server`, headless, in `data`; its standard error into `log`.
std::string game(const std::string& server, const std::string& data, const std::string& more, const std::string& log) {
  // The result is a shell command for std::system. The extra flags go in unquoted so that one
  // string can carry several; a value with spaces in it must be quoted by the caller.
  return quoted(CUPTOSS_PROGRAM) + " --headless --server " + server + " --data-dir " + quoted(data) + " " + more +
         " 2>" + quoted(log);
}

// Any failure to get the board gives a null value, whose size is 0, so a caller that expects one
// row fails on its size check.
nlohmann::json board(const testing_support::ServerProcess& server) {
  httplib::Client client("127.0.0.1", server.port());
  const auto result = client.Get("/api/v1/boards/cuptoss_leader_board");
  return result && result->status == 200 ? nlohmann::json::parse(result->body) : nlohmann::json();
}

// The server's day, UTC, as a board row shows it.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  // The ten characters of a date such as 2024-01-31 and the closing zero fit in 16.
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", &utc);
  return day;
}

// Counting, where a plain search would do for presence, is what lets the tests below tell once
// from twice.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

}  // namespace

// Three runs of the game share one data folder and two server processes share one server folder.
// Only what lies on disk carries the match across: the outbox on the game's side, the ticket on
// the server's.
TEST(OnlineMatchTest, AReplayThatFindsTheServerDownArrivesOnceItIsUpAgainAndOnlyOnce) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  const std::string outbox = path("game") + "/online/outbox";
  // Held by pointer so that a second process can take its place halfway through the test.
  auto server = std::make_unique<testing_support::ServerProcess>(folder.path() / "server");
  ASSERT_NE(server->port(), 0);
  const std::string url = server->url();
  // Kept because the second server must listen where the first did.
  const int port = server->port();

  // The match (untouched, it ends on the clock) runs in the background; the
  // server goes as soon as its ticket is taken, before the match ends.
  const pid_t match = ::fork();
  // The child leaves through _exit, which runs no destructors. Returning from the test here would
  // let the child's copies of the folder and server objects clean up what the parent is still
  // using.
  if (match == 0) {
    const int status = std::system(game(url, path("game"), "--play Easy:1 --frames 31000", path("first")).c_str());
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
  }
  // Polls for at least 30 seconds (3000 tries of 10 ms) and asks once more at the end, so the
  // answer is the latest state even when time ran out.
  const auto waitedFor = [](auto done) {
    for (int tries = 0; tries < 3000 && !done(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  };
  const auto holds = [&outbox](const char* extension) {
    // With an error code the iterator of a folder that does not exist yet is simply empty, so
    // polling may begin before the game has made its outbox.
    std::error_code none;
    for (const auto& file : std::filesystem::directory_iterator(outbox, none))
      if (file.path().extension() == extension) return true;
    return false;
  };
  // The replay file appears while the match is still being played, which makes it the sign that
  // the ticket is there.
  EXPECT_TRUE(waitedFor([&] { return holds(".replay"); }));
  // A kill gives the server no chance to finish anything. It also frees the port before the second
  // server asks for it.
  server->stop(SIGKILL);
  int status = 0;
  ::waitpid(match, &status, 0);
  // Losing the server in the middle of a match must not make the game itself fail.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readAll(path("first"));
  // The score file beside the replay marks a match that reached its end; without it the entry
  // would be dropped later instead of sent.
  EXPECT_TRUE(holds(".score")) << readAll(path("first"));

  // Up again: the next start sends it; the one after has nothing to send.
  server = std::make_unique<testing_support::ServerProcess>(folder.path() / "server", port);
  ASSERT_EQ(server->port(), port);
  // 120 frames leave the game time to send what waits and log the answer. Both runs must exit
  // cleanly, whether or not they had anything to send.
  for (const char* log : {"second", "third"})
    ASSERT_EQ(std::system(game(url, path("game"), "--frames 120", path(log)).c_str()), 0) << readAll(path(log));
  const std::string answers = readAll(path("second")) + readAll(path("third"));
  // The two logs are counted together: 0 would mean the replay was lost, 2 that it was sent again
  // after it was accepted.
  EXPECT_EQ(count(answers, "accepted: score 0, rank 1"), 1u) << answers;
  EXPECT_FALSE(holds(".replay"));
  const nlohmann::json rows = board(*server);
  // One row on the board confirms the same from the server's side.
  ASSERT_EQ(rows.size(), 1u) << rows.dump();
  EXPECT_EQ(rows[0]["score"], 0);
  EXPECT_EQ(rows[0]["rank"], 1);
}

// No --play is given, so the match has to come from the tap on the menu. The frames must cover the
// menu, the match and the server's answer.
TEST(OnlineMatchTest, AMatchStartedFromTheMenuIsRankedInARunOfItsOwn) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  std::ofstream(path("start")) << "150 down 540 880\n151 up 540 880\n";  // the menu's Start button
  ASSERT_EQ(
      std::system(
          game(server.url(), path("game"), "--name Ann --frames 31000 --input " + path("start"), path("log")).c_str()),
      0);
  const std::string log = readAll(path("log"));
  // Exactly one ranked match: starting it in a new run must not take a second ticket.
  EXPECT_EQ(count(log, "online: ranked match "), 1u) << log;
  EXPECT_EQ(count(log, "accepted: score 0, rank 1"), 1u) << log;
  const nlohmann::json rows = board(server);
  ASSERT_EQ(rows.size(), 1u) << rows.dump();
  EXPECT_EQ(rows[0]["name"], "Ann");
}

// Fills an outbox by hand with each kind of entry the game has to let go of, then lets one short
// run work through it. The log tells the reasons apart, and the folder must end up empty.
TEST(OnlineMatchTest, TheOutboxLetsGoOfWhatCanNeverBeSentAndKeepsOnlyTheNewestEntries) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  const std::filesystem::path outbox = path("game") + "/online/outbox";
  std::filesystem::create_directories(outbox);
  const auto write = [&outbox](const std::string& name, const std::string& text) {
    std::ofstream(outbox / name) << text;
  };
  write("a1.replay", "cuptoss-replay 2\n");  // a match the game closed in the middle of
  write("a2.score", "0 10");                 // a replay over the size the server takes
  // One byte over 2 MiB: 2 * 1048576 + 1 = 2097153.
  write("a2.replay", std::string((std::size_t{2} << 20) + 1, '1'));
  // With a2, two more than the outbox keeps, for matches the server never
  // ticketed, oldest first.
  const auto start = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Were the limit 10, there would be 11 of these matches and 12 entries with a2. The two oldest,
  // b100 and b101, would go for want of room and 9 would be sent.
  const std::size_t entries = online::ReplayOutbox::kKeptEntries + 1;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::string match = "b" + std::to_string(100 + i);
    write(match + ".score", "0 10");
    write(match + ".replay", "not a replay\n");
    // Age is set through the replay file's write time, one second apart, since files written in a
    // quick loop could share a time. Starting an hour back leaves a2 the newest.
    std::filesystem::last_write_time(outbox / (match + ".replay"), start + std::chrono::seconds(i));
  }

  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  ASSERT_EQ(std::system(game(server.url(), path("game"), "--frames 200 --name Tester", path("log")).c_str()), 0);
  const std::string log = readAll(path("log"));
  EXPECT_EQ(count(log, "online: match a1 never ended: its replay is dropped"), 1u) << log;
  EXPECT_EQ(count(log, "online: match a2's replay cannot be read: it is dropped"), 1u) << log;
  for (const char* oldest : {"b100", "b101"})
    EXPECT_EQ(count(log,
                    "online: match " + std::string(oldest) + " waited too long for the server: its replay is dropped"),
              1u)
        << log;
  // The matches left after the two oldest are sent, and the server knows none of them. A refusal
  // is final, so these leave the outbox too.
  EXPECT_EQ(count(log, " refused: HTTP 404"), entries - 2) << log;
  EXPECT_TRUE(std::filesystem::is_empty(outbox));
}

// Compares three accounts of one score: the last label the game showed, the score in the server's
// acceptance and the score on the board.
TEST(OnlineMatchTest, ARankedMatchPlayedByHandIsAcceptedWithTheScoreItShowedAtItsEnd) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  // A throw at the front cup every few seconds, whatever the seed the server picks.
  std::string drags;
  // Each drag takes 10 frames, pressing at y 576, passing 900 and letting go at 1268. The last of
  // the 150 starts at frame 29900, before the run ends at 31000.
  for (int frame = 100; frame < 30000; frame += 200)
    drags += std::to_string(frame) + " down 540 576\n" + std::to_string(frame + 5) + " move 540 900\n" +
             std::to_string(frame + 10) + " up 540 1268\n";
  std::ofstream(path("drags")) << drags;
  ASSERT_EQ(std::system(game(server.url(), path("game"),
                             "--play Easy:1 --frames 31000 --input " + path("drags") + " --trace " + path("trace"),
                             path("log"))
                            .c_str()),
            0);
  const std::string trace = readAll(path("trace"));
  // The label is traced at each change, so the last one is the score at the end.
  const auto lastScore = trace.rfind(" label Score ");
  ASSERT_NE(lastScore, std::string::npos);
  // 13 is the length of " label Score "; the number runs from there to the end of its line.
  const std::string shown = trace.substr(lastScore + 13, trace.find('\n', lastScore) - lastScore - 13);
  EXPECT_NE(trace.find("accepted: score " + shown + ", rank 1"), std::string::npos) << trace.substr(lastScore);
  // The board's number is turned into text, as the label from the trace is text.
  EXPECT_EQ(board(server)[0]["score"].dump(), shown);
}

// The tap's place and time come from a helper, because the lose screen appears only after a whole
// match.
TEST(OnlineMatchTest, TheLoseScreensShareOfARankedMatchCarriesTheLinkToItsReplay) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  const auto frame = testing_support::writeLoseScreenTap(folder.path(), "BtnShare", path("tap"));
  ASSERT_TRUE(frame);

  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  // 30 frames past the one the helper gave leave room for the tap to be handled and the share to
  // be logged.
  ASSERT_EQ(std::system(game(server.url(), path("game"),
                             "--play Easy:1 --frames " + std::to_string(*frame + 30) + " --input " + path("tap"),
                             path("log"))
                            .c_str()),
            0);
  const std::string log = readAll(path("log"));
  std::smatch ranked;
  // The server picks the match's id, so it is read from the log and then looked for in the shared
  // link.
  ASSERT_TRUE(std::regex_search(log, ranked, std::regex("online: ranked match ([0-9a-f]+)"))) << log;
  // The closing parenthesis directly after the id makes sure that nothing follows it in the link.
  EXPECT_NE(log.find("Hello world! " + server.url() + "/api/v1/replays/" + ranked[1].str() + ")"), std::string::npos)
      << log;
  // Offline, the text is as it was.
  EXPECT_EQ(readAll(path("offline.txt")).find("/api/v1/replays/"), std::string::npos);
}

TEST(OnlineMatchTest, ThePlayersChosenNameIsTheirsOnTheServerAndABadOneIsRefusedWithTheServersReason) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  // Asks the server, not the game, for the name, using the token the game stored. The account file
  // is read anew on each call, after a run has written it. No answer gives an empty name, which
  // matches no case.
  const auto serverName = [&] {
    const nlohmann::json account = nlohmann::json::parse(readAll(path("game") + "/online/account.json"));
    httplib::Client client("127.0.0.1", server.port());
    const auto result =
        client.Get("/api/v1/players/me", {{"Authorization", "Bearer " + account["token"].get<std::string>()}});
    return result ? nlohmann::json::parse(result->body).value("name", "") : "";
  };
  struct Case {
    const char* name;
    const char* kept;    // the name on the server after it
    const char* logged;  // what the game says
  };
  // The cases build on each other in one data folder. The first signs a new player in, the second
  // renames that player, and the third is refused, so the name from the second stays.
  const Case cases[] = {
      {"Ann Lee", "Ann Lee", "online: signed in as Ann Lee"},
      {"Ann-Marie", "Ann-Marie", "online: renamed Ann-Marie"},
      {"Ann\tMarie", "Ann-Marie", "online: the name \"Ann\\x09Marie\" is not taken: HTTP 422: "},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(game(server.url(), path("game"), "--frames 1 --name " + quoted(c.name), path("log")).c_str()),
              0);
    EXPECT_NE(readAll(path("log")).find(c.logged), std::string::npos) << readAll(path("log"));
    EXPECT_EQ(serverName(), c.kept);
  }
}

// The log's screens, keeping the last table shown, whose views a player
// would switch between.
TEST(OnlineMatchTest, TheServerGivenOnceIsKeptForTheRunsAfterItUntilItIsTurnedOff) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  const std::string program =
      quoted(CUPTOSS_PROGRAM) + " --headless --frames 5 --data-dir " + quoted(path("game")) + " ";
  // Each run overwrites the log, so a line found there belongs to the latest run.
  const auto play = [&](const std::string& flags) {
    return std::system((program + flags).append(" 2>").append(quoted(path("log"))).c_str());
  };
  // The order matters, as each run starts from the setting the one before it left. The second is
  // ranked without naming a server because the first stored it, and the last is not because "off"
  // was stored too.
  const struct {
    std::string flags;
    bool ranked;
  } runs[] = {
      {"--server " + server.url() + " --name Ann --play Easy:1", true},
      {"--play Easy:2", true},
      {"--play Easy:2 --autoplay", false},  // a player model's match, offline
      {"--server off --play Easy:1", false},
      {"--play Easy:1", false},
  };
  for (const auto& run : runs) {
    ASSERT_EQ(play(run.flags), 0) << run.flags;
    EXPECT_EQ(readAll(path("log")).find("online: ranked match ") != std::string::npos, run.ranked)
        << run.flags << "\n"
        << readAll(path("log"));
  }
  // Replaces the stored setting with an address of a kind the game does not take. It must warn and
  // still run to the end with status 0.
  std::ofstream(path("game") + "/online/server") << "ftp://elsewhere\n";
  ASSERT_EQ(play(""), 0);
  EXPECT_NE(readAll(path("log")).find("warning: online: the server setting "), std::string::npos)
      << readAll(path("log"));
}

class KeptTableScreens : public engine::LoggedServiceScreens {
 public:
  // The table is copied for its view switch and also passed on, because shownBoard reads the board
  // from the log lines the base class writes.
  void showTable(const engine::ServiceTable& table) override {
    shown = table;
    engine::LoggedServiceScreens::showTable(table);
  }
  engine::ServiceTable shown;
};

class OnlineBoardTest : public testing_support::RuntimeTest {
 protected:
  // Frames until a board is shown among the log lines after the first
  // `after`; its lines, from its title on.
  std::vector<std::string> shownBoard(std::size_t after = 0) {
    // Frames have to run for the answer to reach the game, and the pause gives the server time:
    // 2000 frames of 5 ms are at least 10 seconds.
    for (int frame = 0; frame < 2000; ++frame) {
      // Starting at the given line skips boards shown earlier, which would otherwise be found at
      // once.
      const auto title = std::find_if(logLines().begin() + static_cast<std::ptrdiff_t>(after), logLines().end(),
                                      [](const std::string& line) { return line.starts_with("Leaderboard:"); });
      // Everything from the title to the end of the log is returned, so a stray line after the
      // board would fail an exact comparison.
      if (title != logLines().end()) return {title, logLines().end()};
      stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
  }
};

TEST_F(OnlineBoardTest, TheBoardIsTheServersWithThePlayersOwnRowInEachWindowAndTheLocalOneWhenTheServerIsGone) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  // A separate process plays the match and leaves the account in the data folder. The services
  // built below use the same folder and so act as the same player.
  ASSERT_EQ(std::system(game(server.url(), path("game"), "--play Easy:1 --frames 31000", path("log")).c_str()), 0);
  start([](engine::World&) {});
  KeptTableScreens screens;
  runtime().setServiceScreens(&screens);
  online::OnlineGameServices services(
      runtime().localGameServices(), [this]() -> engine::ServiceScreens& { return runtime().serviceScreens(); },
      server.url(), *online::parseServerAddress(server.url()), path("game"));
  runtime().setGameServices(&services);

  services.showLeaderboards();
  // The star marks the player's own row, followed by rank, name, score and day. No --name was
  // given, so the desktop user's name is expected.
  const std::string own = "* 1  " + engine::LocalGameServices::desktopUserName() + "  0  " + today() + "  ";
  EXPECT_EQ(shownBoard(), (std::vector<std::string>{"Leaderboard:", "  Day  Week  [All]  ", "  All levels  ", own,
                                                    "  Daily challenge  "}));

  // The match played eight days ago: still the player's best of all time,
  // in neither the week's nor the day's window.
  ASSERT_EQ(std::system(("sqlite3 " + quoted(path("server") + "/cuptoss.sqlite") +
                         " 'UPDATE entries SET created = created - 8 * 86400'")
                            .c_str()),
            0);
  // The view's number is its place in the title line: 0 for Day, 1 for Week, 2 for All. Going back
  // to All last shows that the row was only filtered out, not lost.
  const struct {
    std::size_t view;
    std::vector<std::string> lines;
  } windows[] = {
      {0, {"Leaderboard:", "  [Day]  Week  All  ", "  All levels  ", "  Daily challenge  "}},
      {1, {"Leaderboard:", "  Day  [Week]  All  ", "  All levels  ", "  Daily challenge  "}},
      {2, {"Leaderboard:", "  Day  Week  [All]  ", "  All levels  ", own, "  Daily challenge  "}},
  };
  for (const auto& window : windows) {
    // Taken before the switch, so that only the board it brings up is read.
    const std::size_t before = logLines().size();
    screens.shown.showView(window.view);
    EXPECT_EQ(shownBoard(before), window.lines) << window.view;
  }

  server.stop(SIGKILL);
  const std::size_t before = logLines().size();
  services.showLeaderboards();
  // The local board is empty: the ranked match was played by another process and is not in this
  // runtime's own scores.
  EXPECT_EQ(shownBoard(before), (std::vector<std::string>{"Leaderboard: No scores yet"}));
  // Both objects are locals of this test, while the runtime belongs to the fixture and outlives
  // them, so it must let go of them first.
  runtime().setServiceScreens(nullptr);
  runtime().setGameServices(nullptr);
}

TEST_F(OnlineBoardTest, TodaysChallengeNamesItsLevelAndThePlayersRankOncePlayed) {
  testing_support::TempFolder folder;
  const auto path = [&folder](const char* name) { return (folder.path() / name).string(); };
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  // A single frame is enough to sign Ann in and leave the account file that the services and the
  // requests below rely on.
  ASSERT_EQ(std::system(game(server.url(), path("game"), "--frames 1 --name Ann", path("log")).c_str()), 0);
  start([](engine::World&) {});
  online::OnlineGameServices services(
      runtime().localGameServices(), [this]() -> engine::ServiceScreens& { return runtime().serviceScreens(); },
      server.url(), *online::parseServerAddress(server.url()), path("game"));
  runtime().setGameServices(&services);
  // Turns the callback into a return value by running frames until it has been called. An empty
  // result means that no answer came in time.
  const auto asked = [&] {
    std::optional<engine::DailyChallenge> shown;
    services.askDailyChallenge([&shown](const engine::DailyChallenge& daily) { shown = daily; });
    for (int frame = 0; frame < 2000 && !shown; ++frame) {
      stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return shown;
  };

  httplib::Client client("127.0.0.1", server.port());
  const nlohmann::json today = nlohmann::json::parse(client.Get("/api/v1/daily")->body);
  const auto before = asked();
  ASSERT_TRUE(before);
  EXPECT_EQ(before->difficulty, today["difficulty"]);
  EXPECT_EQ(before->level, today["level"]);
  // Rank 0 stands for a challenge the player has no result in yet.
  EXPECT_EQ(before->rank, 0);

  // Today's match, untouched, played as its ticket says and sent as the game sends it.
  const nlohmann::json account = nlohmann::json::parse(readAll(path("game") + "/online/account.json"));
  const httplib::Headers bearer{{"Authorization", "Bearer " + account["token"].get<std::string>()}};
  // The ticket supplies the match's id and seed. Its control must be the one the run below is
  // given.
  const auto ticket =
      client.Post("/api/v1/matches", bearer, R"({"daily": true, "control": "swipe"})", "application/json");
  ASSERT_TRUE(ticket && ticket->status == 201);
  const nlohmann::json match = nlohmann::json::parse(ticket->body);
  // Builds the DIFFICULTY:LEVEL form that --play expects, for example Easy:1.
  const std::string play = today["difficulty"].get<std::string>() + ":" + std::to_string(today["level"].get<int>());
  // Played in a fresh data folder with no server named, so the game neither takes a ticket nor
  // sends anything itself. The recorded replay is left for the test to post.
  ASSERT_EQ(std::system((quoted(CUPTOSS_PROGRAM) + " --headless --data-dir " + quoted(path("fresh")) + " --play " +
                         play + " --seed " + std::to_string(match["seed"].get<long long>()) +
                         " --control swipe --frames 31000 --record " + quoted(path("replay")) + " 2>/dev/null")
                            .c_str()),
            0);
  httplib::Headers scored = bearer;
  // A match left untouched ends with a score of 0, and that is the score claimed for the replay.
  scored.emplace("X-Cuptoss-Score", "0");
  const auto answer = client.Post("/api/v1/matches/" + match["match"].get<std::string>() + "/replay", scored,
                                  readAll(path("replay")), "text/plain");
  ASSERT_TRUE(answer && answer->status == 200) << (answer ? answer->body : "");

  const auto after = asked();
  ASSERT_TRUE(after);
  // Ann's is the only result on this new server, so she ranks first. Asking again through the same
  // services shows that the rank is not held over from the first answer.
  EXPECT_EQ(after->rank, 1);
  runtime().setGameServices(nullptr);
}
