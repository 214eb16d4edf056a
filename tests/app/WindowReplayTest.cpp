// A match played in a real window (on Xvfb, driven by xdotool) and its
// replay played back headless: real-time steps and real input events give
// the same trace line for line, and so does the replay watched in a window;
// a ranked one's verdict on the server is what the headless replay reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <httplib.h>

#include <regex>

#include "support/FileText.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"
#include "support/VirtualDisplay.h"

namespace {

using testing_support::readAll;
using testing_support::VirtualDisplay;
using testing_support::windowEnvironment;

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The trace without the lines only a window logs: its first frame shown and
// its audio device.
std::string withoutWindowLines(const std::string& trace) {
  // Lines are dropped whole and the rest keep their order. Each kept line gets a newline back,
  // since getline strips it.
  std::string kept;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);)
    if (line.find(" log first frame presented") == std::string::npos &&
        line.find(" log no audio device") == std::string::npos)
      kept += line + "\n";
  return kept;
}

// Swipes from the seat at the opponent's front cups, one about every half
// second, in the 540 x 960 window's pixels from its top.
std::string swipes(const std::string& xdotool, int count) {
  // Points in window pixels, x then y. The seat lies at x 270, the middle of the 540-wide window.
  constexpr int kTargets[][2] = {{257, 312}, {245, 290}, {282, 312}, {270, 290}, {270, 334}, {257, 334}};
  constexpr int kSeat[2] = {270, 672};
  std::string script;
  for (int i = 0; i < count; ++i) {
    // The index wraps round, so 40 swipes go through the six targets six times and then take the
    // first four again.
    const auto [x, y] = kTargets[i % static_cast<int>(std::size(kTargets))];
    // One xdotool call carries the whole swipe as a chain of commands, with the button held down
    // from here to the mouseup.
    script +=
        xdotool + "mousemove --window $w " + std::to_string(kSeat[0]) + " " + std::to_string(kSeat[1]) + " mousedown 1";
    // Four even moves make a drag instead of a jump. Multiplying before dividing makes the last
    // one land exactly on the target: from x 270 to 257 the stops are 267, 264, 261 and 257.
    for (int step = 1; step <= 4; ++step)
      script += " sleep 0.02 mousemove --window $w " + std::to_string(kSeat[0] + (x - kSeat[0]) * step / 4) + " " +
                std::to_string(kSeat[1] + (y - kSeat[1]) * step / 4);
    // The semicolon ends the xdotool call, so this sleep is the shell's own. With four waits of
    // 0.02 s in the drag, a swipe takes about 0.48 s.
    script += " mouseup 1; sleep 0.4; ";
  }
  return script;
}

}  // namespace

TEST(WindowReplayTest, ARankedMatchPlayedInAWindowGetsTheVerdictAndScoreOfItsHeadlessReplay) {
  testing_support::TempFolder folder;
  const VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  const std::string path = folder.path().string();
  testing_support::ServerProcess server(folder.path() / "server");
  ASSERT_NE(server.port(), 0);
  const std::string game = windowEnvironment(display, path) + quoted(CUPTOSS_PROGRAM) + " --data-dir " +
                           quoted(path + "/window") + " --cache-dir " + quoted(path + "/cache") + " --server " +
                           server.url() + " --play Easy:1 --frames 1500";
  // Runs when the session assigns w: --sync waits until a matching window exists, and head keeps a
  // single id if the search prints several.
  const std::string window = "$(DISPLAY=" + display.name() + " xdotool search --sync --name cuptoss | head -n 1)";
  const std::string xdotool = "DISPLAY=" + display.name() + " xdotool ";
  // The game runs in the background while the same shell sends the input. Ending on wait $game
  // makes the session's exit status the game's own, which is what the assertion below tests.
  const std::string session = game + " 2>" + quoted(path + "/log") + " & game=$!; w=" + window + "; sleep 2; " +
                              swipes(xdotool, 40) + "wait $game";
  // Single quotes around the session leave $!, $w and the window search to the inner sh; the shell
  // that std::system starts would otherwise expand them too early, before the game is running.
  ASSERT_EQ(std::system(("sh -c " + quoted(session)).c_str()), 0) << readAll(path + "/log");

  const std::string log = readAll(path + "/log");
  std::smatch verdict;
  // Group 1 is the match id used to fetch the replay, group 2 the score compared at the end. The
  // matches point into log, so log has to stay alive and unchanged while verdict is used.
  ASSERT_TRUE(std::regex_search(log, verdict, std::regex("online: match ([0-9a-f]+) accepted: score (\\d+), rank 1")))
      << log;
  httplib::Client client("127.0.0.1", server.port());
  const auto replay = client.Get("/api/v1/replays/" + verdict[1].str());
  ASSERT_TRUE(replay && replay->status == 200);
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // next process opens it.
  std::ofstream(path + "/replay") << replay->body;
  const std::string replayed = quoted(CUPTOSS_PROGRAM) + " --headless --data-dir " + quoted(path + "/headless") +
                               " --replay " + quoted(path + "/replay") + " --trace " + quoted(path + "/replayed.txt");
  ASSERT_EQ(std::system((replayed + " 2>/dev/null").c_str()), 0);
  const std::string trace = readAll(path + "/replayed.txt");
  // The label is logged as the score changes, so the search runs from the back to get the final
  // one.
  const auto lastScore = trace.rfind(" label Score ");
  ASSERT_NE(lastScore, std::string::npos);
  // 13 is the length of " label Score ". If that text starts at 100 and the line ends at 115, the
  // value starts at 113 and is 115 - 100 - 13 = 2 characters long.
  EXPECT_EQ(trace.substr(lastScore + 13, trace.find('\n', lastScore) - lastScore - 13), verdict[2].str());
  EXPECT_NE(trace.find(" match end "), std::string::npos) << trace.substr(lastScore);
}

TEST(WindowReplayTest, AMatchPlayedInAWindowReplaysHeadlessToTheSameTrace) {
  testing_support::TempFolder folder;
  const VirtualDisplay display;
  ASSERT_FALSE(display.name().empty()) << "Xvfb did not start (scripts/install-deps installs it)";
  const std::string path = folder.path().string();
  const std::string game = windowEnvironment(display, path) + quoted(CUPTOSS_PROGRAM) + " --data-dir " +
                           quoted(path + "/window") + " --cache-dir " + quoted(path + "/cache") +
                           " --play Easy:1 --autoplay 0.9 --seed 3 --frames 600 --record " + quoted(path + "/replay") +
                           " --trace " + quoted(path + "/window.txt");
  // While the player model plays: a pause and its close by key, a click, a
  // resize of the window.
  const std::string window = "$(DISPLAY=" + display.name() + " xdotool search --sync --name cuptoss | head -n 1)";
  const std::string xdotool = "DISPLAY=" + display.name() + " xdotool ";
  // Focus comes first because xdotool sends keys to the focused window. The pauses between the
  // inputs spread them over different frames, and all of them have to arrive before the game's 600
  // frames are over.
  const std::string session =
      game + " 2>/dev/null & game=$!; w=" + window + "; sleep 2; " + xdotool + "windowfocus --sync $w; " + xdotool +
      "key Escape; sleep 0.5; " + xdotool + "key Escape; sleep 0.5; " + xdotool +
      "mousemove --window $w 270 700 click 1; sleep 0.5; " + xdotool + "windowsize $w 600 900; wait $game";
  ASSERT_EQ(std::system(("sh -c " + quoted(session)).c_str()), 0);

  const std::string replay = readAll(path + "/replay");
  // An rfind that may only match at position 0 is a test for how the text starts.
  ASSERT_EQ(replay.rfind("cuptoss replay 2 game ", 0), 0u) << replay;
  // The flags line holds the size the window started with; the later change to 600x900 is recorded
  // as a resize event.
  EXPECT_NE(replay.find("\nflags --seed 3 --size 540x960 --play Easy:1 "), std::string::npos) << replay;
  // Each kind of input the session sent must be in the recording; otherwise equal traces would say
  // nothing about replaying it.
  for (const char* line : {" step ", " key escape", " down ", " up ", " resize "})
    EXPECT_NE(replay.find(line), std::string::npos) << line << " in\n" << replay;

  const std::string replayed = quoted(CUPTOSS_PROGRAM) + " --headless --data-dir " + quoted(path + "/headless") +
                               " --replay " + quoted(path + "/replay") + " --trace " + quoted(path + "/replayed.txt");
  ASSERT_EQ(std::system((replayed + " 2>/dev/null").c_str()), 0);
  const std::string trace = withoutWindowLines(readAll(path + "/window.txt"));
  // Two nearly empty traces would also be equal, so the length and a throw by the player are
  // checked before the comparison.
  EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 100);
  EXPECT_NE(trace.find(" match throw Player"), std::string::npos);
  // Only the window's trace was filtered. The headless one is compared as written, so a
  // window-only line in it fails the test.
  EXPECT_EQ(readAll(path + "/replayed.txt"), trace);

  // Watched in a window, at its own pace: its first seconds as headless.
  const std::string watch = windowEnvironment(display, path) + quoted(CUPTOSS_PROGRAM) + " --cache-dir " +
                            quoted(path + "/cache") + " --watch " + quoted(path + "/replay") +
                            " --frames 300 --trace " + quoted(path + "/watched.txt");
  ASSERT_EQ(std::system((watch + " 2>/dev/null").c_str()), 0);
  // Replays headless again to the same trace path, this time cut to 300 frames, so that both
  // traces cover the same stretch.
  ASSERT_EQ(std::system((replayed + " --frames 300 2>/dev/null").c_str()), 0);
  const std::string watched = withoutWindowLines(readAll(path + "/watched.txt"));
  EXPECT_NE(watched.find(" match throw Player"), std::string::npos) << watched;
  EXPECT_EQ(readAll(path + "/replayed.txt"), watched);
}
