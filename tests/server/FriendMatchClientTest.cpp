// Two cuptoss processes play a match by link through a real server on
// loopback, on SQLite and on PostgreSQL alike, each side by its player
// model: headless both, or one in a window; and a run stopped in the middle
// of its turn comes back. The server's replay of the whole match plays what
// both sides saw.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "platform/online/FriendMatchClient.h"
#include "server/ServerProcess.h"
#include "support/FileText.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

namespace {

using nlohmann::json;
using testing_support::Engine;

class FriendMatchClientTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::Postgres) database_.emplace();
    server_.emplace(folder_.path() / "server", database_ ? std::optional<std::string>(database_->url()) : std::nullopt);
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

  // The shell's command of one run of the game as `who`, its output in
  // who.out; in a window on `display`, when one is given.
  std::string command(const std::string& who, const std::string& flags,
                      const testing_support::VirtualDisplay* display = nullptr) const {
    const std::filesystem::path out = folder_.path() / (who + ".out");
    const std::string run =
        display != nullptr
            ? "env " + testing_support::windowEnvironment(*display, folder_.path().string()) + CUPTOSS_PROGRAM
            : std::string(CUPTOSS_PROGRAM) + " --headless";
    return run + " --server " + url() + " --data-dir '" + (folder_.path() / who).string() + "' --name " + who + " " +
           flags + " >> '" + out.string() + "' 2>> '" + out.string() + ".err'";
  }
  // Its exit status.
  int play(const std::string& who, const std::string& flags, const testing_support::VirtualDisplay* display = nullptr) {
    const int status = std::system(("timeout 120 " + command(who, flags, display)).c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Started in the background, as the process whose id it gives.
  pid_t start(const std::string& who, const std::string& flags,
              const testing_support::VirtualDisplay* display = nullptr) {
    std::string shell = "exec " + command(who, flags, display);
    std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), shell.data(), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
  }
  // Its exit status once it ends; -1 when it ran on for a minute and was killed.
  static int finish(pid_t pid) {
    for (int tries = 0; tries < 600; ++tries) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
  }
  std::string output(const std::string& who) const { return testing_support::readAll(folder_.path() / (who + ".out")); }

  // Ann's challenge, run in the background; her link once she prints it.
  std::string challenge(std::future<int>& ann, const std::string& more = {}) {
    ann = std::async(std::launch::async,
                     [this, more] { return play("Ann", "--challenge Easy:1 --autoplay 0.9 " + more); });
    for (int tries = 0; tries < 600; ++tries) {
      const std::string printed = output("Ann");
      if (const auto at = printed.find("link "); at != std::string::npos && printed.find('\n', at) != std::string::npos)
        return printed.substr(at + 5, printed.find('\n', at) - at - 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }

  // The match as `who` reads it from the server, with the token of its account.
  // With `action`, posted to it ("/resign").
  json match(const std::string& who, const std::string& link, const std::string& query = {},
             const std::string& action = {}) {
    const json account =
        json::parse(testing_support::readAll(folder_.path() / who / "online" / "account.json"), nullptr, false);
    const std::string id =
        link.substr(link.find("join=") + 5, link.find('.', link.find("join=")) - link.find("join=") - 5);
    httplib::Client http = server_->client();
    const httplib::Headers authorized{{"Authorization", "Bearer " + account.value("token", "")}};
    const std::string path = "/api/v1/friend-matches/" + id + action + query;
    const auto result = action.empty() ? http.Get(path.c_str(), authorized)
                                       : http.Post(path.c_str(), authorized, "", "application/json");
    return result ? json::parse(result->body, nullptr, false) : json();
  }

  // The whole match's replay as `who` fetches it with the game's own client.
  std::string fetchReplay(const std::string& who, const std::string& link) {
    const json account =
        json::parse(testing_support::readAll(folder_.path() / who / "online" / "account.json"), nullptr, false);
    online::FriendMatchClient client(online::makeHttpTransport(*online::parseServerAddress(url())));
    online::FriendReplay fetched;
    client.fetchReplay(account.value("token", ""), online::parseFriendLink(link)->match,
                       [&fetched](online::FriendReplay answer) { fetched = std::move(answer); });
    EXPECT_EQ(fetched.status, 200) << fetched.error;
    return fetched.replay;
  }

  // The trace's match lines after the first turn card's, each on its own line.
  static std::string matchLineText(const std::string& trace) {
    const auto first = trace.find(" match turn One\n");
    if (first == std::string::npos) return {};
    std::istringstream lines(trace.substr(first));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
      if (const auto at = line.find(" match "); at != std::string::npos) kept += line.substr(at + 7) + "\n";
    return kept;
  }

  static std::string lastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    return text.substr(text.rfind('\n', end) + 1, end - text.rfind('\n', end));
  }

  testing_support::TempFolder folder_;
  std::optional<testing_support::PostgresDatabase> database_;
  std::optional<testing_support::ServerProcess> server_;
};

TEST_P(FriendMatchClientTest, TwoClientsPlayAWholeMatchSeeTheServersResultAndReplayItWhole) {
  std::future<int> ann;
  const std::string link = challenge(ann, "--control bars");
  ASSERT_FALSE(link.empty()) << output("Ann");
  EXPECT_EQ(play("Bob", "--join '" + link + "' --player human:average"), 0) << output("Bob");
  ASSERT_EQ(ann.get(), 0) << output("Ann");
  const json result = match("Ann", link);
  ASSERT_TRUE(result["winner"].is_string()) << result;
  const std::string ending = "end " + result["winner"].get<std::string>() + " (played)";
  EXPECT_EQ(lastLine(output("Ann")), ending + ", this side One");
  EXPECT_EQ(lastLine(output("Bob")), ending + ", this side Two");
  // Each side saw the other's every turn with the lines the server reached.
  for (const json& turn : result["inputs"]) {
    const bool annThrew = turn["side"] == "One";
    std::string lines;
    for (const json& line : turn["lines"]) lines += (lines.empty() ? "" : ", ") + line.get<std::string>();
    const std::string number = "turn " + std::to_string(turn["turn"].get<int>());
    lines += "\n";
    const std::string thrown = std::string(number).append(" thrown: ").append(lines);
    const std::string seen = std::string(number).append(" by the other side: ").append(lines);
    EXPECT_NE(output(annThrew ? "Ann" : "Bob").find(thrown), std::string::npos) << thrown;
    EXPECT_NE(output(annThrew ? "Bob" : "Ann").find(seen), std::string::npos) << seen;
  }

  // The whole match's replay, the same for both, plays the lines both saw.
  const std::string replay = fetchReplay("Ann", link);
  EXPECT_EQ(fetchReplay("Bob", link), replay);
  const std::filesystem::path file = folder_.path() / "match.replay";
  std::ofstream(file) << replay;
  const std::filesystem::path trace = folder_.path() / "replayed";
  const std::string replaying = std::string("timeout 120 ") + CUPTOSS_PROGRAM + " --headless --data-dir '" +
                                (folder_.path() / "watcher").string() + "' --replay '" + file.string() + "' --trace '" +
                                trace.string() + "'";
  ASSERT_EQ(std::system(replaying.c_str()), 0) << replay.substr(0, 300);
  std::string expected = "turn One\n";
  for (const json& turn : result["inputs"])
    for (const json& line : turn["lines"]) expected += line.get<std::string>() + "\n";
  EXPECT_EQ(matchLineText(testing_support::readAll(trace)), expected);
  // Ann throws with the aim bars, Bob with the swipe arrow.
  for (const char* aim : {"aim bars\n", "aim swipe\n"})
    EXPECT_NE(expected.find(aim), std::string::npos) << aim << expected;
  EXPECT_TRUE(expected.ends_with("end " + result["winner"].get<std::string>() + "\n")) << expected;
  const std::string shown = testing_support::readAll(trace);
  for (const char* card : {" label TurnCardTitle Ann's turn\n", " label TurnCardTitle Bob's turn\n"})
    EXPECT_NE(shown.find(card), std::string::npos) << card;
}

TEST_P(FriendMatchClientTest, ARunStoppedInItsTurnOrKilledComesBackToTheAcceptedStateAndPlaysOn) {
  std::future<int> ann;
  const std::string link = challenge(ann);
  ASSERT_FALSE(link.empty()) << output("Ann");
  ASSERT_EQ(play("Bob", "--join '" + link + "' --autoplay 0.9 --frames 1"), 0) << output("Bob");
  const json first = match("Bob", link, "?after=0");
  ASSERT_EQ(first.value("turns", 0), 1) << first;
  // Bob stops half a second into his first turn, and sends nothing.
  const long long midTurn = first.value("frames", 0LL) + 30;
  ASSERT_EQ(play("Bob", "--join '" + link + "' --autoplay 0.9 --frames " + std::to_string(midTurn)), 0);
  EXPECT_NE(output("Bob").find("stopped at frame " + std::to_string(midTurn) + " in turn 2\n"), std::string::npos)
      << output("Bob");
  EXPECT_EQ(match("Bob", link).value("turns", 0), 1);
  // Killed once he has thrown a turn, wherever he is then, he comes back again.
  const pid_t bob = start("Bob", "--join '" + link + "' --autoplay 0.9");
  ASSERT_GT(bob, 0);
  match("Bob", link, "?after=2");
  kill(bob, SIGKILL);
  waitpid(bob, nullptr, 0);
  EXPECT_EQ(play("Bob", "--join '" + link + "' --autoplay 0.9"), 0) << output("Bob");
  ASSERT_EQ(ann.get(), 0) << output("Ann");
  EXPECT_NE(output("Bob").find("turn 2 thrown: "), std::string::npos) << output("Bob");
  EXPECT_TRUE(match("Bob", link)["winner"].is_string());
}

// The trace's match lines from its first card on: "FRAME DETAIL" each.
std::vector<std::pair<long long, std::string>> matchLines(const std::string& trace) {
  std::vector<std::pair<long long, std::string>> lines;
  std::istringstream read(trace);
  for (std::string line; std::getline(read, line);) {
    const auto kind = line.find(" match ");
    if (kind == std::string::npos || line.find(" match start ") != std::string::npos) continue;
    lines.emplace_back(std::stoll(line), line.substr(kind + 7));
  }
  return lines;
}

TEST_P(FriendMatchClientTest, AWindowHoldsAtTheHandOverUntilTheOtherTurnComesAndResumesAfterAKill) {
  const testing_support::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  // Ann makes the match and stops before she throws; Bob joins it in a window.
  ASSERT_EQ(play("Ann", "--challenge Easy:1 --autoplay 0.9 --frames 1"), 0) << output("Ann");
  const std::string printed = output("Ann");
  const std::string link = printed.substr(printed.find("link ") + 5, printed.find('\n') - printed.find("link ") - 5);
  const std::filesystem::path firstTrace = folder_.path() / "window-1.txt";
  const pid_t bob =
      start("Bob", "--join '" + link + "' --autoplay 0.9 --trace '" + firstTrace.string() + "'", &display);
  ASSERT_GT(bob, 0);
  for (int tries = 0;
       tries < 600 && testing_support::readAll(firstTrace).find("waiting for turn 1") == std::string::npos; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::future<int> ann =
      std::async(std::launch::async, [&] { return play("Ann", "--join '" + link + "' --autoplay 0.9"); });
  // Once his first turn is in, Bob is killed wherever he is, and comes back.
  for (int polls = 0; polls < 8 && match("Bob", link, "?after=1").value("turns", 0) < 2; ++polls) {
  }
  ASSERT_GE(match("Bob", link).value("turns", 0), 2);
  kill(bob, SIGKILL);
  waitpid(bob, nullptr, 0);
  const std::filesystem::path secondTrace = folder_.path() / "window-2.txt";
  EXPECT_EQ(play("Bob", "--join '" + link + "' --autoplay 0.9 --trace '" + secondTrace.string() + "'", &display), 0)
      << output("Bob");
  ASSERT_EQ(ann.get(), 0) << output("Ann");

  // Held at Ann's first card, the hand-over to her first turn, and drawn
  // meanwhile, saying so, until her turn came.
  const std::string held = testing_support::readAll(firstTrace);
  const auto firstCard = matchLines(held).at(0);
  ASSERT_EQ(firstCard.second, "turn One");
  const std::string frame = std::to_string(firstCard.first);
  const auto waitAt = held.find(" log friend match: waiting for turn 1 at frame " + frame + "\n");
  const auto cameAt = held.find(" log friend match: turn 1 came after ");
  ASSERT_NE(waitAt, std::string::npos) << held;
  ASSERT_NE(cameAt, std::string::npos) << held;
  std::istringstream whileHeld(held.substr(held.rfind('\n', waitAt) + 1, held.find('\n', cameAt) - waitAt));
  for (std::string line; std::getline(whileHeld, line);) EXPECT_EQ(line.substr(0, frame.size() + 1), frame + " ");
  EXPECT_GT(std::stoll(held.substr(cameAt + 37)), 0);
  EXPECT_NE(held.substr(waitAt, cameAt - waitAt).find(" label TurnCardTitle Waiting for Ann\n"), std::string::npos);

  // Back from the kill, the window reached every turn's lines at the
  // server's frames, and the server's result.
  const json result = match("Bob", link);
  ASSERT_TRUE(result["winner"].is_string()) << result;
  std::vector<std::pair<long long, std::string>> expected{firstCard};
  for (const json& turn : result["inputs"]) {
    for (const json& line : turn["lines"]) expected.emplace_back(-1, line.get<std::string>());
    expected.back().first = turn["frames"].get<long long>();
  }
  const std::string resumed = testing_support::readAll(secondTrace);
  auto lines = matchLines(resumed);
  for (std::size_t at = 0; at < lines.size() && at < expected.size(); ++at)
    if (expected[at].first < 0) lines[at].first = -1;  // only the hand-overs' frames are the server's
  EXPECT_EQ(lines, expected);
  const std::string ending = "end " + result["winner"].get<std::string>() + " (played)";
  EXPECT_EQ(lastLine(output("Bob")), ending + ", this side Two");
  EXPECT_EQ(lastLine(output("Ann")), ending + ", this side One");
}

// The Resign button of the card that waits, in the 540 x 960 window's pixels from its top.
constexpr int kResignButton[2] = {270, 630};

TEST_P(FriendMatchClientTest, AWindowWaitingForTheOtherSideEndsWhenEitherSideResigns) {
  const testing_support::VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  const std::string xdotool = "DISPLAY=" + display.name() + " xdotool ";
  const struct {
    bool byTap;  // Bob taps Resign on his card; otherwise Ann resigns from elsewhere
    std::string end;
    std::string card;
  } cases[] = {
      {false, "end Two (resigned), this side Two", "Ann resigned: you win"},
      {true, "end One (resigned), this side Two", "You resigned: Ann wins"},
  };
  for (const auto& tested : cases) {
    SCOPED_TRACE(tested.card);
    // Ann makes the match and stops before she throws; Bob joins it in a window.
    ASSERT_EQ(play("Ann", "--challenge Easy:1 --autoplay 0.9 --frames 1"), 0) << output("Ann");
    const std::string printed = output("Ann");
    const auto at = printed.rfind("link ");
    const std::string link = printed.substr(at + 5, printed.find('\n', at) - at - 5);
    const std::filesystem::path trace = folder_.path() / "window.txt";
    const pid_t bob = start("Bob", "--join '" + link + "' --autoplay 0.9 --trace '" + trace.string() + "'", &display);
    ASSERT_GT(bob, 0);
    for (int tries = 0; tries < 600 && testing_support::readAll(trace).find("waiting for turn 1") == std::string::npos;
         ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (tested.byTap) {
      std::string tap = "w=$(" + xdotool + "search --sync --name cuptoss | head -n 1); ";
      tap += xdotool + "mousemove --window $w " + std::to_string(kResignButton[0]) + " ";
      tap += std::to_string(kResignButton[1]) + " click 1";
      EXPECT_EQ(std::system(tap.c_str()), 0);
    } else
      EXPECT_EQ(match("Ann", link, {}, "/resign").value("ending", ""), "resigned");
    EXPECT_EQ(finish(bob), 0) << output("Bob");
    EXPECT_EQ(lastLine(output("Bob")), tested.end);
    EXPECT_NE(testing_support::readAll(trace).find(" label TurnCardTitle " + tested.card + "\n"), std::string::npos);
    const json result = match("Ann", link);
    EXPECT_EQ(result.value("ending", ""), "resigned");
    EXPECT_EQ(result.value("winner", ""), tested.end.substr(4, 3));
  }
}

std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, FriendMatchClientTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         engineOf);

}  // namespace
