// How far a player has come outlives the program, and a preferences file
// written before progress was kept still reads.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Program.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

using testing_support::readAll;

class ProgressTest : public ::testing::Test {
 protected:
  // A headless run on the one data folder; its trace.
  std::string run(std::vector<std::string> more) {
    const auto trace = folder.path() / ("trace" + std::to_string(runs++));
    std::vector<std::string> arguments{
        "--headless", "--data-dir",  data.string(), "--cache-dir", (folder.path() / "cache").string(),
        "--trace",    trace.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::runProgram(arguments, out, err), 0) << err.str();
    return readAll(trace);
  }
  std::string menu() { return run({"--frames", "120"}); }

  testing_support::TempFolder folder;
  std::filesystem::path data = folder.path() / "data";
  int runs = 0;
};

}  // namespace

TEST_F(ProgressTest, AWonLevelIsOfferedToContinueAfterARestart) {
  EXPECT_NE(menu().find(" label Caption Continue Easy 1\n"), std::string::npos);
  const std::string match = run({"--play", "Easy:1", "--autoplay", "1", "--seed", "1", "--frames", "3000"});
  ASSERT_NE(match.find(" match end Victory\n"), std::string::npos) << match;
  EXPECT_NE(menu().find(" label Caption Continue Easy 2\n"), std::string::npos);
  const std::string stored = readAll(data / "preferences");
  EXPECT_NE(stored.find(" ReachedEasy\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find(" BestEasy1\n"), std::string::npos) << stored;
}

TEST_F(ProgressTest, AnOldPreferencesFileReadsAsEasyOneReachedAndKeepsWhatItHeld) {
  // A data folder of an earlier version: past its first run, with the
  // high score and the control mode kept.
  std::filesystem::create_directories(data / "Resources" / "PlayerData");
  std::ofstream(data / "Resources" / "PlayerData" / "playerData.dat");
  std::ofstream(data / "preferences") << "cuptoss preferences 1\nint 2 ControlMode\nfloat 1.104p+10 score\n";
  const std::string shown = menu();
  EXPECT_NE(shown.find(" label Caption Continue Easy 1\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" label HighScore 1089\n"), std::string::npos) << shown;
  run({"--play", "Medium:3", "--frames", "400"});
  EXPECT_NE(menu().find(" label Caption Continue Medium 3\n"), std::string::npos);
  const std::string stored = readAll(data / "preferences");
  EXPECT_NE(stored.find("int 2 ControlMode\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find(" score\n"), std::string::npos) << stored;
}
