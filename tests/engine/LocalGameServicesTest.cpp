#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/LocalGameServices.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SaveWriter.h"
#include "support/TempFolder.h"

namespace {

class RecordingScreens : public engine::ServiceScreens {
 public:
  void showTable(const engine::ServiceTable& table) override { tables.push_back(table); }
  void showNotice(const std::string&) override {}
  std::vector<engine::ServiceTable> tables;
};

class LocalGameServicesTest : public ::testing::Test {
 protected:
  // A later run starts once the saves of the one before are on disk, as a
  // later process would.
  engine::LocalGameServices account(const std::string& player) {
    engine::SaveWriter::process().wait();
    engine::LocalGameServices made(folder_.path(), [this]() -> engine::ServiceScreens& { return screens_; });
    made.setPlayerName(player);
    made.setAchievements({{"first_win", "First win", 0}, {"ten_hits", "Ten hits", 10}});
    return made;
  }
  std::vector<std::vector<std::string>> shownRows(bool ownOnly = false) const {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : screens_.tables.back().rows)
      if (!ownOnly || row.own) rows.push_back({row.cells.begin(), row.cells.begin() + 3});
    return rows;
  }
  std::filesystem::path boardFile() const { return folder_.path() / "leaderboards.json"; }

  testing_support::TempFolder folder_;
  RecordingScreens screens_;
};

TEST_F(LocalGameServicesTest, TheBoardKeepsEachPlayersBestBestFirstAcrossRunsAndMarksTheOwnRow) {
  {
    auto ann = account("ann");
    ann.reportScore("board", 500);
    ann.reportScore("board", 900);
    ann.reportScore("board", 300);  // below her best: kept out
    auto bob = account("bob");
    bob.reportScore("board", 700);
  }
  auto bob = account("bob");  // a later run reads the file
  bob.showLeaderboards();
  EXPECT_EQ(shownRows(), (std::vector<std::vector<std::string>>{{"1", "ann", "900"}, {"2", "bob", "700"}}));
  EXPECT_EQ(shownRows(true), (std::vector<std::vector<std::string>>{{"2", "bob", "700"}}));
}

TEST_F(LocalGameServicesTest, TheBoardHoldsTheBestTen) {
  for (int player = 0; player < 12; ++player) account("p" + std::to_string(player)).reportScore("board", player);
  account("p0").showLeaderboards();
  ASSERT_EQ(shownRows().size(), 10u);
  EXPECT_EQ(shownRows().front()[1], "p11");
  EXPECT_EQ(shownRows().back()[1], "p2");
}

TEST_F(LocalGameServicesTest, ADamagedBoardIsSetAsideWithOneLogLineAndTheBoardStartsEmpty) {
  const char* damaged[] = {"{ broken", "[1, 2]", R"({"board": [{"player": "ann", "score": "lots", "date": ""}]})",
                           R"({"board": {"player": "ann"}})"};
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
    std::ofstream(boardFile()) << text;
    std::vector<std::string> lines;
    {
      engine::LogSubscription log([&lines](std::string_view line) { lines.emplace_back(line); });
      auto ann = account("ann");
      ann.activate();
      ann.showLeaderboards();
      EXPECT_TRUE(screens_.tables.back().rows.empty());
      ann.reportScore("board", 40);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
    EXPECT_EQ(engine::readWholeFile(folder_.path() / "leaderboards.json.corrupt-1"), text);
    account("ann").showLeaderboards();
    EXPECT_EQ(shownRows(), (std::vector<std::vector<std::string>>{{"1", "ann", "40"}}));
  }
}

TEST_F(LocalGameServicesTest, AchievementsUnlockOnceAndCountTheirSteps) {
  {
    auto ann = account("ann");
    ann.incrementAchievement("ten_hits", 4);
    ann.incrementAchievement("ten_hits", 3);
    ann.reportAchievementProgress("first_win", 100.0);
    ann.reportAchievementProgress("first_win", 10.0);  // an unlocked one stays unlocked
    ann.reportAchievementProgress("unknown", 100.0);
    ann.reportAchievementProgress("ten_hits", std::nan(""));  // no progress at all
  }
  account("ann").showAchievements();
  EXPECT_EQ(shownRows().size(), 2u);
  EXPECT_EQ(shownRows()[0][1], "Unlocked");
  EXPECT_EQ(shownRows()[1][1], "7 / 10");
  EXPECT_EQ(shownRows(true).size(), 1u);
}

}  // namespace
