/*
 * Checks --play from its text to the running match. The parser must turn DIFFICULTY:LEVEL into an
 * enum value and a number, and a malformed value must end the program with status 2 and a message.
 * A good value is then run headless and judged by its trace, while a broken level record must end
 * the program with status 1 and an explanation on the error stream.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Program.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

using testing_support::readAll;

TEST(CommandLinePlayTest, PlayTakesADifficultyAndALevel) {
  const app::Options options = app::parseCommandLine({"--play", "Medium:3"});
  ASSERT_TRUE(options.play);
  EXPECT_EQ(options.play->difficulty, game::DifficultyLevel::Medium);
  EXPECT_EQ(options.play->level, 3);
  EXPECT_FALSE(app::parseCommandLine({}).play);
}

TEST(CommandLinePlayTest, ABadPlayValueIsAClearErrorAndExitTwo) {
  // Missing parts, levels on both sides of the range 1 to 5, a level that is no number, wrong
  // case, an unknown difficulty and a surplus part.
  for (const char* bad : {"Medium", "Medium:", "Medium:0", "Medium:6", "Medium:x", "medium:3", "Expert:1", ":3",
                          "Medium:3:1", "Medium:-1"}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::runProgram({"--headless", "--play", bad}, out, err), 2) << bad;
    // Searching backwards from position 0 can only match at the start, so the message must begin
    // with this text.
    EXPECT_EQ(err.str().rfind("cuptoss: --play expects DIFFICULTY:LEVEL", 0), 0u) << err.str();
  }
}

TEST(CommandLinePlayTest, PlayStartsTheMatchThroughTheLoadingSceneAndTracesTheClock) {
  testing_support::TempFolder folder;
  const auto trace = folder.path() / "trace";
  std::ostringstream out, err;
  const int status = app::runProgram({"--headless", "--data-dir", (folder.path() / "data").string(), "--cache-dir",
                                      (folder.path() / "cache").string(), "--play", "Medium:3", "--frames", "130",
                                      "--trace", trace.string()},
                                     out, err);
  ASSERT_EQ(status, 0) << err.str();
  const std::string events = readAll(trace);
  EXPECT_NE(events.find(" scene Loading\n"), std::string::npos) << events;
  EXPECT_NE(events.find(" scene Play\n"), std::string::npos) << events;
  // The match is reached without passing through the menu.
  EXPECT_EQ(events.find(" scene Menu\n"), std::string::npos) << events;
  EXPECT_NE(events.find(" label level Osgood\n"), std::string::npos) << events;
  // The run's 130 frames must cover loading and the clock's step to 499.
  EXPECT_NE(events.find(" label timeRun 499\n"), std::string::npos) << events;
}

TEST(CommandLinePlayTest, PlayWithAnUnusableRecordFailsBeforeTheRun) {
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "assets" / "Resources" / "Hard");
  // The file exists but is cut off after its brace, so this exercises the unusable record, not a
  // missing one.
  std::ofstream(folder.path() / "assets" / "Resources" / "Hard" / "Level_2.json") << "{ broken";
  std::ostringstream out, err;
  const int status = app::runProgram({"--headless", "--data-dir", (folder.path() / "data").string(), "--cache-dir",
                                      (folder.path() / "cache").string(), "--assets",
                                      (folder.path() / "assets").string(), "--play", "Hard:2"},
                                     out, err);
  EXPECT_EQ(status, 1);
  // Two messages are expected: the resource's own fault first, then which level the program had to
  // give up.
  EXPECT_NE(err.str().find("resource \"Hard/Level_2\" is unusable: is not valid JSON"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("cuptoss: the record of Hard level 2 cannot be used"), std::string::npos) << err.str();
}
