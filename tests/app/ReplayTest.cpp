/*
 * Records headless runs of the program, plays the recordings back and compares the two traces byte
 * for byte, then checks how bad replay files and failing outputs end a run. A fixture owns one
 * temporary folder and gives each named run data and cache folders below it. Some runs call
 * app::runProgram inside the test process, where status and error text are enough; the others are
 * processes of their own, so that traces can be compared and a size limit or a broken pipe meets
 * the program alone. The tests that compare traces remove both runs' folders after each round, so
 * no saved data carries over.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Program.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

// How a run ended. `status` is the exit code, or -1 when the command could not be started or did
// not exit normally; `err` is the text from the error stream.
struct Outcome {
  int status;
  std::string err;
};

class ReplayTest : public ::testing::Test {
 protected:
  // A headless run in fresh folders of its own.
  std::vector<std::string> headless(const std::string& name, std::vector<std::string> more) {
    // Runs under different names share neither saved data nor cache. Runs under the same name
    // share both unless the folder is removed in between.
    std::vector<std::string> arguments{"--headless", "--data-dir", (folder.path() / name / "data").string(),
                                       "--cache-dir", (folder.path() / name / "cache").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
  Outcome run(const std::string& name, std::vector<std::string> more) {
    const std::vector<std::string> arguments = headless(name, std::move(more));
    // What the program writes to `out` is dropped; callers look only at the status and the error
    // text.
    std::ostringstream out, err;
    const int status = app::runProgram(arguments, out, err);
    return {status, err.str()};
  }
  std::string path(const std::string& name) const { return (folder.path() / name).string(); }

  testing_support::TempFolder folder;
};

// Each run in a process of its own: object ids, and with them the order of
// the trace's hide lines within a frame, depend on what ran before in the
// same process. A run that hangs is stopped; `limit` is a command the
// program runs under.
Outcome runAlone(const std::vector<std::string>& arguments, const std::string& limit = "") {
  // `limit` stands after timeout, so it applies to the program and not to timeout itself. A run
  // that is stopped exits with 124, which fails the callers' checks of the status.
  std::string command = "timeout 240 " + limit + " " + CUPTOSS_PROGRAM;
  // Single quotes carry spaces and percent signs through the shell as they are, as in 'Ann
  // Lee,Zoë'. An argument must not hold a single quote itself.
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  // The order of the redirections matters: standard error is pointed at the pipe first, and only
  // then does standard output go to /dev/null, so the pipe carries the error text alone.
  std::FILE* pipe = ::popen((command + " 2>&1 >/dev/null").c_str(), "r");
  if (pipe == nullptr) return {-1, "cannot start " + command};
  std::string err;
  std::array<char, 4096> chunk{};
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), pipe)) err.append(chunk.data(), got);
  // Called once the pipe is read to its end, so the child is not left blocked on a full pipe. The
  // result is a wait status and has to be taken apart before it can be compared with an exit code.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

}  // namespace

TEST_F(ReplayTest, ARecordedRunPlaysBackToTheSameTraceLineForLine) {
  // Into a match by the menu's buttons, a throw, a pause by a lost focus, a
  // resize, keys; the same by a finger in a window's uneven steps; then the
  // player model; a monkey run; and two player models sharing a match.
  std::ofstream(path("input")) << "70 down 540 900\n71 up 540 900\n130 down 540 960\n131 up 540 960\n"
                                  "400 down 540 500\n404 move 600 1300\n408 up 600 1300\n"
                                  "500 focus-lost\n520 resize 720 1280\n560 key escape\n600 key space\n";
  // The same taps and throw at the same frames as above, now as finger events with ids. The steps
  // differ in length and include one of zero at frame 301.
  std::ofstream(path("touch")) << "1 step 0.0171\n70 finger-down 3 540 900\n71 finger-up 3 540 900\n"
                                  "100 step 0.0333\n101 step 0.01\n130 finger-down 3 540 960\n131 finger-up 3 540 960\n"
                                  "300 step 0.0999\n301 step 0\n302 step 0.0166\n400 finger-down 5 540 500\n"
                                  "404 finger-move 5 600 1300\n408 finger-up 5 600 1300\n";
  // Each row opens with a flag and its value, because the value, recording[1], labels the row in a
  // failure. The first two rows both show 4 and differ only in their input file.
  const std::vector<std::vector<std::string>> recordings = {
      {"--seed", "4", "--frames", "900", "--input", path("input")},
      {"--seed", "4", "--frames", "900", "--input", path("touch")},
      {"--seed", "5", "--play", "Medium:2", "--control", "bars", "--autoplay", "0.35", "--frames", "1500"},
      {"--monkey", "11", "--frames", "3000"},
      {"--seed", "6", "--players", "2", "--play", "Easy:1", "--autoplay", "0.9", "--autoplay-other", "0.5", "--frames",
       "1500"},
  };
  for (const auto& recording : recordings) {
    std::vector<std::string> arguments = recording;
    arguments.insert(arguments.end(), {"--record", path("replay"), "--trace", path("recorded")});
    ASSERT_EQ(runAlone(headless("recording", arguments)).status, 0) << recording[1];
    // rfind from position 0 can match only at the very start, so this asks whether the file begins
    // with the text.
    EXPECT_EQ(readAll(path("replay")).rfind("cuptoss replay 2 game ", 0), 0u) << "the game's version is recorded";
    // The replay gets no seed, frame count, player or input on its command line, so equal traces
    // mean that the file alone carried them.
    ASSERT_EQ(runAlone(headless("replaying", {"--replay", path("replay"), "--trace", path("replayed")})).status, 0);
    const std::string trace = readAll(path("recorded"));
    // Two empty traces would also be equal; this makes sure that something happened in the run.
    EXPECT_GT(std::count(trace.begin(), trace.end(), '\n'), 50) << recording[1];
    EXPECT_EQ(readAll(path("replayed")), trace) << recording[1];
    // The next round uses the same two names and would otherwise start from the data and cache
    // left by this one.
    std::filesystem::remove_all(folder.path() / "recording");
    std::filesystem::remove_all(folder.path() / "replaying");
  }
}

// Each side keeps its own control and name through the file, which stays
// printable text whatever the names hold.
TEST_F(ReplayTest, ATwoPlayerMatchReplaysWithEachSidesControlAndName) {
  // Both arrays hold side one first and side two second. The last case names no players and no
  // control for side one, so it also pins the defaults: swipe, Player 1 and Player 2.
  const struct {
    std::vector<std::string> flags;
    std::array<const char*, 2> aims;
    std::array<const char*, 2> cards;
  } cases[] = {
      {{"--control", "bars", "--control-other", "swipe", "--names", "Ann Lee,Zoë"},
       {"bars", "swipe"},
       {"Ann Lee's turn", "Zoë's turn"}},
      {{"--control", "swipe", "--control-other", "bars", "--names", "-50%,Ω-Team"},
       {"swipe", "bars"},
       {"-50%'s turn", "Ω-Team's turn"}},
      {{"--control-other", "bars"}, {"swipe", "bars"}, {"Player 1's turn", "Player 2's turn"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments{
        "--players", "2",        "--play", "Easy:1",   "--autoplay",   "0.9",     "--autoplay-other",
        "0.9",       "--frames", "1300",   "--record", path("replay"), "--trace", path("recorded")};
    arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
    ASSERT_EQ(runAlone(headless("recording", arguments)).status, 0) << c.cards[0];
    const std::string replay = readAll(path("replay"));
    // The bytes of ë and Ω in UTF-8 are all 0x80 or above. As a signed char they are negative and
    // fail the lower bound, as an unsigned one they fail the upper, so a name written raw into the
    // file is caught either way.
    EXPECT_TRUE(std::all_of(replay.begin(), replay.end(), [](char k) { return k == '\n' || (k >= ' ' && k < 0x7f); }))
        << replay.substr(0, replay.find('\n', replay.find('\n') + 1));
    ASSERT_EQ(runAlone(headless("replaying", {"--replay", path("replay"), "--trace", path("replayed")})).status, 0);
    const std::string trace = readAll(path("recorded"));
    EXPECT_EQ(readAll(path("replayed")), trace) << c.cards[0];
    // Side one throws, then side two, each with its own control.
    const auto twoAt = trace.find(" match turn Two\n");
    // Without the mark the substr below would take the whole trace and prove nothing about side
    // one, so the test stops here.
    ASSERT_NE(twoAt, std::string::npos) << trace;
    EXPECT_NE(trace.substr(0, twoAt).find(std::string(" match aim ") + c.aims[0] + "\n"), std::string::npos);
    // The search starts at the mark, so an aim that side one made before it cannot count for side
    // two.
    EXPECT_NE(trace.find(std::string(" match aim ") + c.aims[1] + "\n", twoAt), std::string::npos) << c.cards[1];
    for (const char* card : c.cards)
      EXPECT_NE(trace.find(std::string(" label TurnCardTitle ") + card + "\n"), std::string::npos) << card;
    std::filesystem::remove_all(folder.path() / "recording");
    std::filesystem::remove_all(folder.path() / "replaying");
  }
}

TEST_F(ReplayTest, AMalformedOrNewerReplayIsOneLineOfErrorAndExitTwo) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"", "replay:1: not a replay"},
      {"cuptoss input 1\nflags --seed 1\n", "replay:1: not a replay"},
      {"cuptoss replay one\nflags --seed 1\n", "replay:1: not a replay"},
      {"cuptoss replay 0\nflags --seed 1\n", "replay:1: not a replay"},
      {"cuptoss replay 1 game\nflags --seed 1\n", "replay:1: not a replay"},
      {"cuptoss replay 1 0.1.0\nflags --seed 1\n", "replay:1: not a replay"},
      {"cuptoss replay 3\nflags --seed 1\n", "replay:1: replay version 3 is newer than this build reads (2)"},
      {"cuptoss replay 1\n", "replay:2: expected 'flags'"},
      {"cuptoss replay 1\n10 down 1 2\n", "replay:2: expected 'flags'"},
      {"cuptoss replay 1\nflags --seed x\n", "replay:2: --seed expects a whole number"},
      {"cuptoss replay 1\nflags --trace /tmp/elsewhere\n", "replay:2: a replay does not record --trace"},
      {"cuptoss replay 1\nflags --seed 1 --input other\n", "replay:2: a replay does not record --input"},
      {"cuptoss replay 1\nflags -h\n", "replay:2: a replay does not record -h"},
      {"cuptoss replay 1\nflags --seed 1\n10 down 1 2\n11 hop 1 2\n", "replay:4: unknown event \"hop\""},
      {"cuptoss replay 2\nflags --players 2 --control-other dial\n",
       "replay:2: --control-other expects swipe or bars, got \"dial\""},
      {"cuptoss replay 2\nflags --players 2 --names Ann%2\n", "replay:2: a flag holds a broken %XX"},
      {"cuptoss replay 2\nflags --players 2 --names Ann%zz,Bob\n", "replay:2: a flag holds a broken %XX"},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, so the file is closed and complete at the end of this statement,
    // before the run opens it.
    std::ofstream(path("replay")) << c.text;
    // One frame at most, should a bad file ever be taken.
    const Outcome result = run("run", {"--replay", path("replay"), "--frames", "1", "--trace", path("trace")});
    EXPECT_EQ(result.status, 2) << c.text;
    // The expected text opens with the file's name, so path() turns "replay:1: not a replay" into
    // the full path followed by the line and the message.
    EXPECT_EQ(result.err.rfind("cuptoss: " + path(c.expected), 0), 0u) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    // A refused replay must not leave an output behind, so the refusal has to come before the
    // trace file is created.
    EXPECT_FALSE(std::filesystem::exists(path("trace"))) << c.text;
  }
}

// Reading /dev/zero never ends, and opening a pipe for reading blocks while it has no writer. A
// program that read first and checked later would hang, so these runs go through runAlone with its
// time limit.
TEST_F(ReplayTest, AReplayThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
  const struct {
    std::function<void(const std::filesystem::path&)> make;
    const char* why;
  } cases[] = {
      {[](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); }, "is not a regular file"},
      {[](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "is not a regular file"},  // with no writer
      {[](const auto& at) {
         // The two lines are a replay in good form, which leaves the size as the ground for the
         // refusal.
         std::ofstream(at) << "cuptoss replay 1\nflags --seed 1\n";
         // Grows the file with zeros to 300 * 1048576 = 314572800 bytes, well over the limit of
         // 67108864, without writing them out here.
         std::filesystem::resize_file(at, std::size_t{300} << 20);
       },
       "is larger than 67108864 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Making a link or a pipe fails when the name is taken, so the last case's file goes first.
    // Removing a link leaves its target alone, and in the first round there is nothing to remove,
    // which is no error.
    std::filesystem::remove(path("replay"));
    c.make(path("replay"));
    const Outcome result = runAlone(headless("run", {"--replay", path("replay"), "--frames", "1"}));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "cuptoss: " + path("replay") + ": " + c.why + "\n");
  }
}

TEST_F(ReplayTest, AnOutputThatRunsOutOfRoomEndsTheRunWithAnErrorAndHoldsOnlyWholeLines) {
  // A limit on the size of files stands in for a full disk: the same failed
  // write, without a disk to fill.
  const struct {
    const char* flag;
    const char* name;
  } cases[] = {{"--record", "recording"}, {"--trace", "trace"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    const std::string file = path(std::string(c.name) + ".txt");
    const Outcome result =
        runAlone(headless(c.name, {"--monkey", "3", "--frames", "3000", c.flag, file}), "prlimit --fsize=16384");
    // A write past the limit raises SIGXFSZ, which kills a process by default. Status 1 and the
    // message show that the program outlived the signal and saw the write itself fail.
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(std::string("error: the ") + c.name + " " + file +
                              " was not written whole: File too large\n"),
              std::string::npos)
        << result.err;
    const std::string written = readAll(file);
    // At most 16384 bytes fit, so more than 8000 means that the lines from before the failure were
    // kept.
    ASSERT_GT(written.size(), 8000u);
    EXPECT_EQ(written.back(), '\n');
  }
  // The recording that was cut short by the limit, from the first case above, must still play
  // back.
  EXPECT_EQ(runAlone(headless("replaying", {"--replay", path("recording.txt")})).status, 0);
}

TEST_F(ReplayTest, AnOutputOnAStandardOutputWhoseReaderHasGoneEndsTheRunWithAnError) {
  for (const char* flag : {"--trace", "--record"}) {
    SCOPED_TRACE(flag);
    // Spawned by hand, since runAlone sends standard output to /dev/null. The read end is closed
    // before the spawn: a child that inherited it would keep a reader open itself, and its writes
    // would not fail.
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(::pipe(pipeEnds.data()), 0);
    ::close(pipeEnds[0]);  // the reader, gone before the first line
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> arguments = headless("run", {"--frames", "30", flag, "-"});
    arguments.insert(arguments.begin(), CUPTOSS_PROGRAM);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // argv points into the strings of `arguments`, so that vector must not change between here and
    // the spawn. The list has to end with a null pointer.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, CUPTOSS_PROGRAM, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    int status = 0;
    // Waiting also makes sure that the child has written all of its error file before the file is
    // read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Writing to a pipe without a reader raises SIGPIPE, which by default ends a process without a
    // word. Such an end is no normal exit and fails here.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    // The recording's first lines go at its start, so it fails at once.
    EXPECT_NE(readAll(path("err")).find(": Broken pipe\n"), std::string::npos) << readAll(path("err"));
  }
}

TEST_F(ReplayTest, AReplayBringsItsOwnInputAndTheMonkeyNeedsAHeadlessRun) {
  const std::vector<std::vector<std::string>> bad = {
      {"--replay", "r", "--input", "i"}, {"--replay", "r", "--monkey", "1"}, {"--monkey", "1"}};
  for (const auto& arguments : bad) {
    std::ostringstream out, err;
    // Called directly, because the fixture's run() would add --headless, the very flag that the
    // last row has to lack.
    EXPECT_EQ(app::runProgram(arguments, out, err), 2) << arguments[2];
    EXPECT_NE(err.str().find("\nusage: cuptoss"), std::string::npos) << err.str();
  }
}
