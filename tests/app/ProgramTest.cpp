/*
 * Runs the program inside the test process through app::runProgram and judges it by its exit
 * status, by what it wrote to two string streams and by the files it left behind. Command lines
 * that must be refused are expected to give status 2 and an error naming the flag or the script
 * line at fault. Runs that must succeed are checked through the trace they write, the stored data
 * or the error stream. The fixture points headless runs at a temporary folder, so runs within one
 * test share their stored data.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The streams are turned into strings after runProgram has returned, so the result holds the
// complete output.
Outcome run(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  const int status = app::runProgram(arguments, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace

class ProgramTest : public ::testing::Test {
 protected:
  // The caller's arguments go last, so a test may pass --data-dir or --cache-dir a second time, as
  // the path flag test does with unusable values.
  std::vector<std::string> headless(std::vector<std::string> more) {
    std::vector<std::string> arguments{"--headless", "--data-dir", (folder.path() / "data").string(), "--cache-dir",
                                       (folder.path() / "cache").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
  // GoogleTest builds a new fixture per test, so this folder lasts for one test and is shared by
  // the runs inside it.
  testing_support::TempFolder folder;
};

TEST_F(ProgramTest, ABadFlagOrValueIsOneLineOfErrorThenTheUsageAndExitTwo) {
  // A row is a whole command line. Most have one flag at fault, while the last pairs --server with
  // --record.
  const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                     {"--frames"},
                                                     {"--frames", "ten"},
                                                     {"--seed", "-1"},
                                                     {"--size", "1080"},
                                                     {"--size", "0x0"},
                                                     {"--size", "1080x1920x3"},
                                                     {"--network", "wifi"},
                                                     {"--leaderboard", "../board"},
                                                     {"--leaderboard", ""},
                                                     {"--server", "ftp://example.org"},
                                                     {"--server", "https://a b"},
                                                     {"--server", "https://"},
                                                     {"--server", "https://example.org:0"},
                                                     {"--server", "http://host:99999"},
                                                     {"--server", "http://a b"},
                                                     {"--server", "http://127.0.0.1:1", "--record", "r"}};
  for (const auto& arguments : bad) {
    const Outcome result = run(arguments);
    EXPECT_EQ(result.status, 2) << arguments[0];
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with the prefix. The newline searched for below puts the usage on a line after the error.
    EXPECT_EQ(result.err.rfind("cuptoss: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("\nusage: cuptoss"), std::string::npos) << result.err;
  }
}

TEST_F(ProgramTest, AnEchoedValueReachesTheTerminalAsOnePrintableLine) {
  // The control bytes must come back as visible text: byte 0x1b as the four characters \x1b and
  // the newline as \x0a. A raw newline would let the rest of the value pass for a line of its own.
  const Outcome result = run({"--leaderboard", "board\x1b]0;pwned\x07\nmatch end Lose 300"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("cuptoss: --leaderboard expects letters, digits, '_', '-' or '.', got "
                             "\"board\\x1b]0;pwned\\x07\\x0amatch end Lose 300\"\nusage: cuptoss",
                             0),
            0u)
      << result.err;
}

TEST_F(ProgramTest, APathFlagNamingNothingUsableIsAUsageError) {
  const std::string plainFile = (folder.path() / "plain").string();
  const std::string fifo = (folder.path() / "fifo").string();
  // Refused by what it is; never written to.
  const std::string deviceLink = (folder.path() / "device").string();
  // A regular file stands in where a folder is needed, and as the parent in plainFile + "/replay".
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // run starts.
  std::ofstream(plainFile) << "1 down 1 2\n";
  // A plain open of a FIFO blocks until the other end is opened, so a program that opened the path
  // before checking its type would hang here instead of failing.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", deviceLink);
  const std::vector<std::vector<std::string>> bad = {
      {"--input", "/"},
      {"--input", fifo},
      {"--input", plainFile + "-missing"},
      {"--assets", plainFile},
      {"--assets", "/nonexistent"},
      {"--assets", folder.path().string()},
      {"--data-dir", ""},
      {"--data-dir", plainFile},
      {"--cache-dir", ""},
      {"--cache-dir", plainFile},
      {"--trace", fifo},
      {"--trace", deviceLink},
      {"--trace", "/"},
      {"--trace", ""},
      {"--snapshot", fifo},
      {"--snapshot", deviceLink},
      {"--snapshot", folder.path().string()},
      {"--record", fifo},
      {"--record", deviceLink},
      {"--record", plainFile + "/replay"},
  };
  for (const auto& arguments : bad) {
    // Flags repeat across rows, so the value is needed to tell which one failed. This reads
    // arguments[1], so a row must have at least two entries.
    SCOPED_TRACE(arguments[0] + " " + arguments[1]);
    std::vector<std::string> all = headless({"--frames", "1"});
    all.insert(all.end(), arguments.begin(), arguments.end());
    const Outcome result = run(all);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("cuptoss: " + arguments[0] + " expects ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find("\nusage: cuptoss"), std::string::npos) << result.err;
  }
}

TEST_F(ProgramTest, HelpAndVersionPrintAndSucceed) {
  EXPECT_EQ(run({"--help"}).status, 0);
  EXPECT_NE(run({"--help"}).out.find("--headless"), std::string::npos);
  EXPECT_EQ(run({"--version"}).out.rfind("cuptoss ", 0), 0u);
}

TEST_F(ProgramTest, AMalformedInputScriptStopsTheRunBeforeItStarts) {
  // The first line is well formed and the second is not, hence the "input:2: " expected below: the
  // file's name, then the line number.
  std::ofstream(folder.path() / "input") << "1 down 1 2\n2 down x y\n";
  const Outcome result = run(headless({"--input", (folder.path() / "input").string(), "--trace",
                                       (folder.path() / "trace").string(), "--frames", "10"}));
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.err.find("input:2: "), std::string::npos) << result.err;
  // The trace must not even be created, so the script has to be parsed in full before the output
  // file is opened.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "trace"));
}

TEST_F(ProgramTest, AnInputScriptNeedsAHeadlessRun) {
  std::ofstream(folder.path() / "input") << "1 key space\n";
  const Outcome result = run({"--input", (folder.path() / "input").string(), "--frames", "1"});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err.rfind("cuptoss: --input needs --headless\n", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("usage: cuptoss"), std::string::npos);
}

TEST_F(ProgramTest, TheWindowsFlagsApplyToAWindowOnly) {
  // Rows differ in length because --draw-every-frame takes no value; the expected message uses
  // just the flag's name.
  const std::vector<std::vector<std::string>> windowOnly = {
      {"--window", "540x960"}, {"--draw-cap", "540x960"}, {"--draw-every-frame"}};
  for (const auto& flag : windowOnly) {
    std::vector<std::string> all = headless({"--frames", "1"});
    all.insert(all.end(), flag.begin(), flag.end());
    const Outcome result = run(all);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err.rfind("cuptoss: " + flag[0] + " applies to a window only\n", 0), 0u) << result.err;
  }
  // This run leaves out --headless, since the flag would otherwise be refused for applying to a
  // window only. A side of 8 is below the lower limit of 16.
  const Outcome tiny = run({"--draw-cap", "8x8"});
  EXPECT_EQ(tiny.status, 2);
  EXPECT_EQ(tiny.err.rfind("cuptoss: --draw-cap expects each side between 16 and 8192", 0), 0u) << tiny.err;
}

TEST_F(ProgramTest, TwoRunsWithTheSameSeedAndInputWriteTheSameTrace) {
  // Two taps of the aim bars: one throw, then the opponent's.
  std::ofstream(folder.path() / "input") << "100 down 540 900\n101 up 540 900\n200 down 540 900\n201 up 540 900\n";
  // Both runs use the same data and cache folders, so what the first one stores must not change
  // the trace of the second.
  std::vector<std::string> traces;
  for (const char* name : {"first", "second"}) {
    const auto trace = folder.path() / name;
    const Outcome result = run(headless({"--play", "Easy:1", "--control", "bars", "--seed", "9", "--frames", "600",
                                         "--input", (folder.path() / "input").string(), "--trace", trace.string()}));
    ASSERT_EQ(result.status, 0) << result.err;
    traces.push_back(readAll(trace));
  }
  EXPECT_EQ(traces[0], traces[1]);
  // The line starts with the frame and its time in seconds at 60 frames a second: 100 / 60 =
  // 1.667. This and the two throws below show that the equal traces are not merely empty.
  EXPECT_NE(traces[0].find("\n100 1.667 log touch\n"), std::string::npos) << traces[0];
  EXPECT_NE(traces[0].find(" match throw Player\n"), std::string::npos) << traces[0];
  EXPECT_NE(traces[0].find(" match throw Enemy\n"), std::string::npos) << traces[0];
}

TEST_F(ProgramTest, StandardErrorHasTheDiagnosticsOnlyWhenVerboseAndTheWarningsWrittenBeforeItListened) {
  for (const bool verbose : {false, true}) {
    // Read while the runtime starts, before anything writes the log out.
    std::filesystem::create_directories(folder.path() / "data");
    // Written anew on both passes, because the first run may have replaced the file and the second
    // needs the same warning.
    std::ofstream(folder.path() / "data" / "preferences") << "garbage";
    std::vector<std::string> arguments = headless({"--play", "Easy:1", "--frames", "130"});
    if (verbose) arguments.emplace_back("--verbose");
    const Outcome result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.rfind("warning: preferences ", 0), 0u) << result.err;
    // One comparison covers both passes: the line must be present when verbose is true and absent
    // when it is false. Its leading newline can match because the warning comes first.
    EXPECT_EQ(result.err.find("\nloading\n") != std::string::npos, verbose) << result.err;
  }
}

TEST_F(ProgramTest, TheLeaderboardFlagNamesTheBoardTheMatchReportsTo) {
  const auto trace = folder.path() / "trace";
  // At 60 frames a second, 31000 frames are about 517 seconds of play, which must be enough for
  // the match to reach its report. A shorter run could still exit with 0 and fail only on the
  // trace.
  const Outcome result =
      run(headless({"--play", "Easy:1", "--control", "bars", "--autoplay", "1", "--seed", "7", "--frames", "31000",
                    "--leaderboard", "night_board", "--trace", trace.string()}));
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(readAll(trace).find(" service AddScoreToLeaderboard night_board "), std::string::npos);
  // The trace shows the call being made; this shows that the board's name also reached the stored
  // file.
  EXPECT_NE(readAll(folder.path() / "data" / "leaderboards.json").find("\"night_board\""), std::string::npos);
}
