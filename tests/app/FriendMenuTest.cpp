// The menu's matches by link against a real server process on loopback:
// "Challenge a friend" makes one, shares its link and plays it in the next
// run; the list of the player's matches names whose turn it is or how it
// ended, a tap on a running one hands off into it and one on a finished
// one shares its whole replay; --friend-match plays on one by its id, and
// refuses anyone else's.
#include <gtest/gtest.h>

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>

#include "engine/LocalGameServices.h"
#include "platform/online/OnlineGameServices.h"
#include "support/FileText.h"
#include "support/RuntimeTest.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

using nlohmann::json;
using testing_support::readAll;

class KeptTableScreens : public engine::LoggedServiceScreens {
 public:
  void showTable(const engine::ServiceTable& table) override { shown = table; }
  engine::ServiceTable shown;
};

class FriendMenuTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override { ASSERT_NE(server_.port(), 0); }

  std::filesystem::path data(const std::string& who) const { return folder_.path() / who; }
  std::string out(const std::string& who) const { return readAll(folder_.path() / (who + ".out")); }
  std::string err(const std::string& who) const { return readAll(folder_.path() / (who + ".err")); }

  // The shell's command of one headless run as `who`, its output in who.out and who.err.
  std::string command(const std::string& who, const std::string& flags) const {
    return std::string(CUPTOSS_PROGRAM) + " --headless --server " + server_.url() + " --data-dir '" +
           data(who).string() + "' --name " + who + " " + flags + " > '" + (folder_.path() / who).string() +
           ".out' 2> '" + (folder_.path() / who).string() + ".err'";
  }
  int play(const std::string& who, const std::string& flags) const {
    const int status = std::system(("timeout 60 " + command(who, flags)).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The match's id from the link `who` printed.
  std::string challenge(const std::string& who, const std::string& level) {
    EXPECT_EQ(play(who, "--challenge " + level + " --autoplay 0.9 --frames 1"), 0) << err(who);
    const std::string printed = out(who);
    const auto at = printed.find("?join=");
    return at == std::string::npos ? std::string() : printed.substr(at + 6, printed.find('.', at) - at - 6);
  }
  // Joined, and stopped before the other side's first turn is waited for.
  void join(const std::string& who, const std::string& match) {
    const std::string secret = readAll(folder_.path() / "secret");
    EXPECT_EQ(play(who, "--join " + match + "." + secret + " --autoplay 0.9 --frames 0"), 0) << err(who);
  }
  std::string token(const std::string& who) const {
    const json account = json::parse(readAll(data(who) / "online" / "account.json"), nullptr, false);
    return account.is_object() ? account.value("token", "") : "";
  }
  httplib::Headers bearer(const std::string& who) const { return {{"Authorization", "Bearer " + token(who)}}; }

  // `who`'s game services, in the runtime's place, showing tables on `screens`.
  std::unique_ptr<online::OnlineGameServices> servicesOf(const std::string& who, KeptTableScreens& screens) {
    if (!runtimeStarted_) start([](engine::World&) {});
    runtimeStarted_ = true;
    auto services = std::make_unique<online::OnlineGameServices>(
        runtime().localGameServices(), [&screens]() -> engine::ServiceScreens& { return screens; }, server_.url(),
        *online::parseServerAddress(server_.url()), data(who));
    runtime().setGameServices(services.get());
    return services;
  }
  // Frames until `done`, whose answers come off the game's thread.
  template <class Done>
  bool framesUntil(Done done) {
    for (int frame = 0; frame < 2000 && !done(); ++frame) {
      stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  bool logged(const std::string& part) {
    return framesUntil([&] {
      return std::any_of(logLines().begin(), logLines().end(),
                         [&](const std::string& line) { return line.find(part) != std::string::npos; });
    });
  }
  // The table of the player's matches, as the menu's Matches button shows it.
  engine::ServiceTable shownMatches(online::OnlineGameServices& services, KeptTableScreens& screens) {
    services.showFriendMatches();
    framesUntil([&] { return !screens.shown.title.empty(); });
    return screens.shown;
  }
  void TearDown() override {
    if (runtimeStarted_) runtime().setGameServices(nullptr);
    RuntimeTest::TearDown();
  }

  testing_support::TempFolder folder_;
  testing_support::ServerProcess server_{folder_.path() / "server"};
  bool runtimeStarted_ = false;
};

// The link's secret, which only its printed line carries.
void keepSecret(const std::filesystem::path& folder, const std::string& printed) {
  const auto at = printed.find("?join=");
  const auto dot = printed.find('.', at);
  std::ofstream(folder / "secret") << printed.substr(dot + 1, printed.find('\n', dot) - dot - 1);
}

}  // namespace

TEST_F(FriendMenuTest, ChallengeAFriendMakesTheMatchSharesItsLinkAndTheNextRunPlaysIt) {
  // The rules card closed, then "Challenge a friend" tapped until the
  // server has answered the menu and shown it: a fast build on a loaded
  // machine passes many thousand frames first.
  std::ofstream taps(folder_.path() / "taps");
  taps << "100 down 540 1120\n101 up 540 1120\n";
  for (int frame = 150; frame < 1000000; frame += 100)
    taps << frame << " down 370 1840\n" << frame + 1 << " up 370 1840\n";
  taps.close();
  std::string shell =
      "exec " + command("Ann", "--network local --autoplay 0.9 --input '" + (folder_.path() / "taps").string() + "'");
  std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), shell.data(), nullptr};
  pid_t ann = 0;
  ASSERT_EQ(posix_spawn(&ann, "/bin/sh", nullptr, nullptr, argv.data(), environ), 0);
  // Not left running when the test stops early.
  const std::shared_ptr<void> reaped(nullptr, [&ann](void*) {
    if (ann > 0 && waitpid(ann, nullptr, WNOHANG) == 0) kill(ann, SIGKILL);
    if (ann > 0) waitpid(ann, nullptr, 0);
  });

  // Her match, once the server has it; Bob joins by the link she shared,
  // and resigns once she has thrown her first turn, which ends her run.
  httplib::Client http("127.0.0.1", server_.port());
  json matches;
  for (int tries = 0; tries < 600 && matches.empty(); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (token("Ann").empty()) continue;
    const auto listed = http.Get("/api/v1/friend-matches", bearer("Ann"));
    if (listed && listed->status == 200) matches = json::parse(listed->body);
  }
  ASSERT_EQ(matches.size(), 1u) << err("Ann");
  const std::string id = matches[0]["match"];
  EXPECT_EQ(matches[0]["difficulty"], "Easy");
  EXPECT_EQ(matches[0]["level"], 1);
  EXPECT_EQ(matches[0]["players"][0]["name"], "Ann");
  const std::string sharedLink = "share " + server_.url() + "/?join=" + id + ".";
  // The server has the match a moment before her game has its answer.
  std::string log = err("Ann");
  for (int tries = 0; tries < 600 && log.find(sharedLink) == std::string::npos; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    log = err("Ann");
  }
  const auto at = log.find(sharedLink);
  ASSERT_NE(at, std::string::npos) << log;
  std::ofstream(folder_.path() / "secret")
      << log.substr(at + sharedLink.size(), log.find(' ', at + sharedLink.size()) - at - sharedLink.size());
  join("Bob", id);
  const auto first = http.Get("/api/v1/friend-matches/" + id + "?after=0", bearer("Bob"));
  ASSERT_TRUE(first && first->status == 200);
  EXPECT_EQ(json::parse(first->body)["turns"], 1);
  const auto resign = http.Post("/api/v1/friend-matches/" + id + "/resign", bearer("Bob"), "", "text/plain");
  ASSERT_TRUE(resign && resign->status == 200);
  int status = -1;
  waitpid(ann, &status, 0);
  ann = 0;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << err("Ann");
  EXPECT_NE(out("Ann").find("turn 1 thrown: "), std::string::npos) << out("Ann");
  EXPECT_NE(out("Ann").find("end One (resigned), this side One\n"), std::string::npos) << out("Ann");

  // Her list's finished match hands its whole replay, as the server keeps
  // it, to the share sheet.
  KeptTableScreens screens;
  const auto services = servicesOf("Ann", screens);
  const engine::ServiceTable table = shownMatches(*services, screens);
  ASSERT_EQ(table.rows.size(), 2u);  // the heading, the match
  table.rows.back().open();
  const std::filesystem::path shared = data("Ann") / "online" / "shared.replay";
  EXPECT_TRUE(logged("share " + shared.string() + " (cuptoss: "));
  const auto replay = http.Get("/api/v1/friend-matches/" + id + "/replay", bearer("Ann"));
  ASSERT_TRUE(replay && replay->status == 200);
  EXPECT_EQ(readAll(shared), replay->body);
}

TEST_F(FriendMenuTest, TheListNamesWhoseTurnItIsOrHowItEndedOnBothSidesAndATapPlaysARunningOne) {
  // Bob's challenge that Ann joined, Ann's that no one joined, and Ann's
  // that Bob joined and resigned, newest last.
  const std::string bobs = challenge("Bob", "Medium:2");
  keepSecret(folder_.path(), out("Bob"));
  join("Ann", bobs);
  const std::string waiting = challenge("Ann", "Easy:1");
  const std::string resigned = challenge("Ann", "Hard:3");
  keepSecret(folder_.path(), out("Ann"));
  join("Bob", resigned);
  httplib::Client http("127.0.0.1", server_.port());
  const auto resign = http.Post("/api/v1/friend-matches/" + resigned + "/resign", bearer("Bob"), "", "text/plain");
  ASSERT_TRUE(resign && resign->status == 200);

  const std::vector<std::string> heading{"Finished: a tap shares the replay"};
  const struct {
    std::string who;
    std::set<std::vector<std::string>> rows;
    std::vector<std::string> finished;  // last, under the heading
  } sides[] = {
      {"Ann",
       {{"waiting for a friend", "Easy 1", "Your turn"},
        {"Bob", "Medium 2", "Bob's turn"},
        heading,
        {"Bob", "Hard 3", "You won (resigned)"}},
       {"Bob", "Hard 3", "You won (resigned)"}},
      {"Bob",
       {{"Ann", "Medium 2", "Your turn"}, heading, {"Ann", "Hard 3", "Ann won (resigned)"}},
       {"Ann", "Hard 3", "Ann won (resigned)"}},
  };
  for (const auto& side : sides) {
    KeptTableScreens screens;
    const auto services = servicesOf(side.who, screens);
    const engine::ServiceTable table = shownMatches(*services, screens);
    // Matches made in the same second come in either order.
    std::set<std::vector<std::string>> shown;
    for (const engine::ServiceTableRow& row : table.rows) shown.insert(row.cells);
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(shown, side.rows) << side.who;
    EXPECT_EQ(table.rows[table.rows.size() - 2].cells, heading) << side.who;
    EXPECT_EQ(table.rows.back().cells, side.finished) << side.who;

    const auto bobsRow = std::find_if(table.rows.begin(), table.rows.end(),
                                      [](const engine::ServiceTableRow& row) { return row.cells[1] == "Medium 2"; });
    ASSERT_NE(bobsRow, table.rows.end());
    bobsRow->open();
    EXPECT_EQ(services->friendMatch(), bobs) << side.who;
    EXPECT_TRUE(runtime().application().quitRequested());
    // A match resigned before its first turn has no replay to share.
    table.rows.back().open();
    EXPECT_TRUE(logged("online: match by link " + resigned + "'s replay cannot be shared: HTTP 404")) << side.who;
    runtime().setGameServices(nullptr);
  }
}

TEST_F(FriendMenuTest, FriendMatchPlaysOnThePlayersOwnMatchAndRefusesAnyOtherClearly) {
  const std::string match = challenge("Ann", "Easy:1");
  ASSERT_FALSE(match.empty()) << out("Ann");
  const struct {
    std::string who, id;
    int status;
    std::string said;  // on standard output when it played, else on standard error
  } runs[] = {
      {"Ann", match, 0, "stopped at frame 40 in turn 1\n"},
      {"Cat", match, 1, "cuptoss: match " + match + " is between other players\n"},
      {"Cat", "abc123", 1, "cuptoss: the server has no match abc123\n"},
      {"Cat", "nothex", 2, "cuptoss: --friend-match expects a match's id (hexadecimal digits), got \"nothex\"\n"},
  };
  for (const auto& run : runs) {
    EXPECT_EQ(play(run.who, "--friend-match " + run.id + " --autoplay 0.9 --frames 40"), run.status) << run.id;
    EXPECT_NE((run.status == 0 ? out(run.who) : err(run.who)).find(run.said), std::string::npos)
        << out(run.who) << err(run.who);
  }
}
