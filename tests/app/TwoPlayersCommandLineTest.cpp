/*
 * Drives the two-player flags from parsing to a finished match. The first test reads the values
 * that app::parseCommandLine returns, the second collects misused command lines with the error
 * text each must give, and the third runs app::runProgram headless and judges the match by the
 * trace file it writes. That run keeps its trace and its data inside one temporary folder, so the
 * checks on both look only at what this run left there.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "support/FileText.h"
#include "support/RefusedCommandLines.h"
#include "support/TempFolder.h"

TEST(TwoPlayersCommandLineTest, PlayersAndTheSecondModelTakeTheirValues) {
  EXPECT_EQ(app::parseCommandLine({}).players, 1);
  EXPECT_EQ(app::parseCommandLine({"--players", "2"}).players, 2);
  // The skill is optional: the bare flag gives 0.7, a value after it replaces that.
  EXPECT_EQ(app::parseCommandLine({"--players", "2", "--autoplay-other"}).autoplayOther, 0.7f);
  EXPECT_EQ(app::parseCommandLine({"--players", "2", "--autoplay-other", "0.25"}).autoplayOther, 0.25f);
  EXPECT_EQ(app::parseCommandLine({"--players", "2", "--control-other", "bars"}).controlOther, 2);
  // Only the comma splits the list, so the space inside "Ann Lee" stays in the name.
  const auto names = app::parseCommandLine({"--players", "2", "--names", "Ann Lee,Zoë"}).names;
  EXPECT_EQ(names, (std::array<std::string, 2>{"Ann Lee", "Zoë"}));
}

TEST(TwoPlayersCommandLineTest, AMisusedFlagIsAClearErrorAndExitTwo) {
  std::vector<testing_support::RefusedCommandLine> cases = {
      {{"--players", "3"}, "cuptoss: --players expects a number from 1 to 2, got \"3\""},
      {{"--autoplay-other", "0.5"}, "cuptoss: --autoplay-other needs --players 2"},
      {{"--players", "2", "--autoplay-other", "2"}, "cuptoss: --autoplay-other expects a skill from 0 to 1, got \"2\""},
      {{"--players", "2", "--sim"}, "cuptoss: --sim plays single matches; --players 2 does not apply"},
      {{"--players", "2", "--server", "http://127.0.0.1:9"},
       "cuptoss: --server ranks single matches; --players 2 does not apply"},
      {{"--control-other", "bars"}, "cuptoss: --control-other needs --players 2"},
      {{"--players", "2", "--control-other", "dial"}, "cuptoss: --control-other expects swipe or bars, got \"dial\""},
      {{"--names", "Ann,Bob"}, "cuptoss: --names needs --players 2"},
  };
  // In turn: one name alone, an empty second, an empty first, three names, a leading space, a tab
  // inside, and a name over the 24-character limit. All share one message.
  for (const char* names :
       {"Ann", "Ann,", ",Bob", "Ann,Bob,Cy", " Ann,Bob", "Ann,Bo\tb", "Ann,bbbbbbbbbbbbbbbbbbbbbbbbb"})
    cases.push_back({{"--players", "2", "--names", names},
                     "cuptoss: --names expects two names of 1 to 24 characters split by a comma"});
  // A flag let through plays one frame, not an endless run.
  testing_support::expectRefused({"--headless", "--frames", "1"}, cases);
}

// From the command line straight into the match, through the loading
// scene, to the screen that names the winner; the data folder gets no board.
TEST(TwoPlayersCommandLineTest, TwoModelsPlayAWholeMatchToTheScreenThatNamesTheWinner) {
  testing_support::TempFolder folder;
  const auto trace = folder.path() / "trace";
  const std::vector<std::string> arguments{"--headless", "--data-dir",   (folder.path() / "data").string(),
                                           "--trace",    trace.string(), "--players",
                                           "2",          "--play",       "Easy:2",
                                           "--autoplay", "0.9",          "--autoplay-other",
                                           "0.9",        "--frames",     "12000"};
  std::ostringstream out, err;
  ASSERT_EQ(app::runProgram(arguments, out, err), 0) << err.str();
  const std::string text = testing_support::readAll(trace);
  const bool oneWon = text.find(" match end One\n") != std::string::npos;
  // Both sides are bools, so unequal means exactly one of the two end lines was written; a match
  // cut off by the frame limit would have neither and fail here.
  EXPECT_NE(oneWon, text.find(" match end Two\n") != std::string::npos) << text;
  EXPECT_NE(text.find(oneWon ? " label Title Player 1 wins!\n" : " label Title Player 2 wins!\n"), std::string::npos);
  EXPECT_EQ(text.find(" match end Victory"), std::string::npos);
  EXPECT_EQ(text.find(" match end Lose"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "data" / "leaderboards.json"));
}
