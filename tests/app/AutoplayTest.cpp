/*
 * Checks the flags that choose the control and the player model, first through the parser alone,
 * then in headless runs of the program. The parser tests compare option fields and the text of
 * each refusal. The others go through the fixture's run, which starts the program in-process on a
 * data folder of its own and hands back the trace, whose event lines they then count. Comparing
 * two traces as whole strings shows whether a seed settles everything in a match.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "support/FileText.h"
#include "support/RefusedCommandLines.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

// The search resumes one character after each hit, so overlapping hits count too. An empty part
// would match at every position.
int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

}  // namespace

class AutoplayTest : public ::testing::Test {
 protected:
  // A headless run on a fresh data folder; its trace.
  std::string run(std::vector<std::string> more) {
    // Numbered folders (data0, data1 and so on) keep one run's preferences and scores from
    // reaching the next. The cache folder is shared by the runs of a test.
    const auto data = folder.path() / ("data" + std::to_string(runs));
    // The increment has to sit on this second name: the data folder above must take the same
    // number first.
    const auto trace = folder.path() / ("trace" + std::to_string(runs++));
    std::vector<std::string> arguments{
        "--headless", "--data-dir",  data.string(), "--cache-dir", (folder.path() / "cache").string(),
        "--trace",    trace.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::runProgram(arguments, out, err), 0) << err.str();
    return readAll(trace);
  }
  testing_support::TempFolder folder;
  int runs = 0;
};

TEST(AutoplayCommandLineTest, ControlAndAutoplayTakeTheirValues) {
  EXPECT_EQ(app::parseCommandLine({"--control", "swipe"}).controlMode, 1);
  EXPECT_EQ(app::parseCommandLine({"--control", "bars"}).controlMode, 2);
  EXPECT_FALSE(app::parseCommandLine({}).controlMode);
  EXPECT_FALSE(app::parseCommandLine({}).autoplay);
  // Given without a number, the flag means a skill of 0.7; without the flag the option stays
  // unset.
  EXPECT_EQ(app::parseCommandLine({"--autoplay"}).autoplay, 0.7f);
  EXPECT_EQ(app::parseCommandLine({"--autoplay", "0.25"}).autoplay, 0.25f);
  EXPECT_EQ(app::parseCommandLine({"--autoplay", "1"}).autoplay, 1.0f);
  EXPECT_EQ(app::parseCommandLine({"--player", "human:strong"}).humanPlayer, "strong");
  // A flag that follows is not swallowed as the skill: 0.7 holds and --headless still counts.
  const app::Options followed = app::parseCommandLine({"--autoplay", "--headless"});
  EXPECT_EQ(followed.autoplay, 0.7f);
  EXPECT_TRUE(followed.headless);
}

TEST(AutoplayCommandLineTest, ABadControlOrSkillIsAClearErrorAndExitTwo) {
  const std::vector<testing_support::RefusedCommandLine> cases = {
      {{"--control", "Bars"}, "cuptoss: --control expects swipe or bars, got \"Bars\""},
      {{"--control"}, "cuptoss: --control expects a value"},
      {{"--autoplay", "1.5"}, "cuptoss: --autoplay expects a skill from 0 to 1, got \"1.5\""},
      {{"--autoplay", "-0.1"}, "cuptoss: --autoplay expects a skill from 0 to 1, got \"-0.1\""},
      {{"--autoplay", "high"}, "cuptoss: --autoplay expects a skill from 0 to 1, got \"high\""},
      {{"--player", "human:pro"},
       "cuptoss: --player expects human:beginner, human:average, human:strong or human:expert, got "
       "\"human:pro\""},
      {{"--player", "average"},
       "cuptoss: --player expects human:beginner, human:average, human:strong or human:expert, got "
       "\"average\""},
      {{"--player", "human:expert", "--autoplay", "0.5"},
       "cuptoss: --autoplay and --player each choose the player; give one"}};
  testing_support::expectRefused({"--headless"}, cases);
}

// The first-run set-up writes the swipe arrow on a fresh data folder; the
// flag's mode holds from the first throw set-up on, where a press counts
// only with the aim bars.
TEST_F(AutoplayTest, TheControlFlagHoldsFromTheFirstThrowSetUpOfAFreshDataFolder) {
  const auto script = folder.path() / "press";
  // One press and its release at frames 100 and 101, inside the 120 frames each run lasts.
  std::ofstream(script) << "100 down 540 900\n101 up 540 900\n";
  const std::vector<std::string> match{"--play", "Easy:1", "--frames", "120", "--input", script.string()};
  std::vector<std::string> bars = match;
  bars.insert(bars.end(), {"--control", "bars"});
  EXPECT_EQ(count(run(bars), " log touch\n"), 1);
  std::vector<std::string> swipe = match;
  swipe.insert(swipe.end(), {"--control", "swipe"});
  EXPECT_EQ(count(run(swipe), " log touch\n"), 0);
  // Without the flag, a fresh folder behaves as with swipe.
  EXPECT_EQ(count(run(match), " log touch\n"), 0);
}

TEST_F(AutoplayTest, AnAutoplayedMatchWithTheAimBarsIsWonAtHighSkillAndLostAtNone) {
  const std::vector<std::string> match{"--play", "Easy:1", "--control", "bars", "--seed", "7", "--frames", "31000"};
  std::vector<std::string> skilled = match;
  skilled.insert(skilled.end(), {"--autoplay", "0.95"});
  const std::string won = run(skilled);
  EXPECT_EQ(count(won, " match start Easy 1\n"), 1);
  EXPECT_EQ(count(won, " match end Victory\n"), 1) << won;
  // The part stops before the result, so this counts ends of either kind: the one victory above is
  // the only end in all 31000 frames.
  EXPECT_EQ(count(won, " match end "), 1);
  EXPECT_EQ(run(skilled), won);  // seeded: the same match again

  std::vector<std::string> unskilled = match;
  unskilled.insert(unskilled.end(), {"--autoplay", "0"});
  const std::string lost = run(unskilled);
  EXPECT_EQ(count(lost, " match end Lose\n"), 1) << lost;
  EXPECT_EQ(count(lost, " match end "), 1);
  // No newline closes the first part, so longer names that begin with in_cup count as well. Equal
  // counts pair each ball in a cup with one drink sound.
  EXPECT_EQ(count(lost, " sound in_cup"), count(lost, " sound drink\n"));  // only the opponent ever hits
}

// A person's hand on the swipe arrow: a whole match, throws and all, and the
// same match again from the same seed.
TEST_F(AutoplayTest, AHumanProfilePlaysAWholeSeededMatch) {
  const std::vector<std::string> match{"--play",   "Easy:1", "--seed",   "4",
                                       "--frames", "31000",  "--player", "human:expert"};
  const std::string played = run(match);
  EXPECT_EQ(count(played, " match end "), 1) << played;
  EXPECT_GE(count(played, " match throw Player\n"), 2);
  EXPECT_EQ(run(match), played);
}
