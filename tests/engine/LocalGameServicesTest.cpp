/*
 * Exercises leaderboards and achievements that are kept as JSON files in a folder on this machine.
 * Each account() stands for one run of the game: it waits for the process-wide SaveWriter, then
 * opens the same temporary folder, so what one run reports the next reads back. Shown tables are
 * captured by a recording screen instead of being drawn. The tests cover ranking, damaged files,
 * unprintable names, dates and failed saves. Saving goes through the writer, so a test has to wait
 * for it before it looks at a file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "engine/LocalGameServices.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SaveWriter.h"
#include "support/FileText.h"
#include "support/TempFolder.h"

namespace {

// Keeps a copy of each table shown, in order, for the whole test; notices are dropped.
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
    // The last number is the count of steps: "ten_hits" is counted up to 10, while "first_win" has
    // none and is reported by percent.
    made.setAchievements({{"first_win", "First win", 0}, {"ten_hits", "Ten hits", 10}});
    return made;
  }
  // Reads the table shown last, so a show call must come first. Only the first three cells of a
  // row are compared.
  std::vector<std::vector<std::string>> shownRows(bool ownOnly = false) const {
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : screens_.tables.back().rows)
      if (!ownOnly || row.own) rows.push_back({row.cells.begin(), row.cells.begin() + 3});
    return rows;
  }
  std::filesystem::path boardFile() const { return folder_.path() / "leaderboards.json"; }
  // A board whose one row has a field nested `levels` deep.
  static std::string rowWithExtraNested(int levels) {
    return R"({"board": [{"player": "bob", "score": 7, "date": "2026-01-01", "extra": )" + std::string(levels, '[') +
           std::string(levels, ']') + "}]}";
  }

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
  // Scores run from 0 to 11 for twelve players, so p0 and p1 fall off the end and p2 is the last
  // one kept.
  for (int player = 0; player < 12; ++player) account("p" + std::to_string(player)).reportScore("board", player);
  account("p0").showLeaderboards();
  ASSERT_EQ(shownRows().size(), 10u);
  EXPECT_EQ(shownRows().front()[1], "p11");
  EXPECT_EQ(shownRows().back()[1], "p2");
}

TEST_F(LocalGameServicesTest, ADamagedFileIsSetAsideWithOneWarningAndIsRewrittenWithTheNewRowOnly) {
  const auto play = [this](const std::string& player) {
    auto made = account(player);
    made.activate();
    // Shown before the new score is reported, so this table holds just what was read from the
    // file. The check for empty rows below relies on that order.
    made.showLeaderboards();
    made.reportScore("board", 40);
    made.incrementAchievement("ten_hits", 1);
  };
  play("ann");
  engine::SaveWriter::process().wait();
  // Sizes of files written in an empty folder serve as a ceiling later: a rewritten file that is
  // larger would have carried over some of the damaged content.
  const auto freshBoard = std::filesystem::file_size(boardFile());
  const auto freshAchievements = std::filesystem::file_size(folder_.path() / "achievements.json");
  // The cases go from broken syntax through wrong shapes and excessive depth to values out of
  // range. The padded one is 1,048,577 bytes, one over 2^20. The score 18446744073709551615 is
  // 2^64 - 1, too large for a signed 64-bit number, and 4294967296 steps is 2^32, one more than 32
  // bits hold. Control characters in a name, a board's key or a date count as damage too.
  const struct {
    const char* file;
    std::string text;
  } damaged[] = {
      {"leaderboards.json", "{ broken"},
      {"leaderboards.json", "[1, 2]"},
      {"leaderboards.json", R"({"board": [{"player": "ann", "score": "lots", "date": ""}]})"},
      {"leaderboards.json", R"({"board": {"player": "ann"}})"},
      {"leaderboards.json", rowWithExtraNested(100'000)},
      {"leaderboards.json", rowWithExtraNested(20'000)},
      {"leaderboards.json", "[" + std::string((1 << 20) - 1, ' ') + "]"},
      {"leaderboards.json", R"({"board": [{"player": "ann", "score": 18446744073709551615, "date": ""}]})"},
      {"leaderboards.json", R"({"board": [{"player": "ann", "score": -3, "date": ""}]})"},
      {"leaderboards.json", R"({"board": [{"player": "", "score": 3, "date": ""}]})"},
      {"leaderboards.json", R"({"board": [{"player": "\u001b]0;pwned\u0007", "score": 3, "date": ""}]})"},
      {"leaderboards.json", R"({"board": [], "other\nmatch end Lose 300": []})"},
      {"achievements.json", R"({"ten_hits": [1]})"},
      {"achievements.json", R"({"ten_hits": {"percent": 1e9, "steps": 1, "date": ""}})"},
      {"achievements.json", R"({"ten_hits": {"percent": 10, "steps": 4294967296, "date": ""}})"},
      {"achievements.json", R"({"ten_hits": {"percent": 10, "steps": 1, "date": "\u009b31m"}})"},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(std::string(c.file) + " " + c.text.substr(0, 80));
    // A clean folder per case keeps the set-aside copy at number 1 and leaves just one damaged
    // file in place.
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
    std::ofstream(folder_.path() / c.file, std::ios::binary) << c.text;
    std::vector<std::string> lines;
    {
      engine::LogSubscription log([&lines](engine::LogLevel level, std::string_view line) {
        lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(line));
      });
      play("ann");
      EXPECT_TRUE(screens_.tables.back().rows.empty());
      // Waiting inside the scope lets the subscription catch lines logged while the saves are
      // written.
      engine::SaveWriter::process().wait();
    }
    // play() uses the file several times, yet the damage may be told only once.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("warning: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("kept as"), std::string::npos) << lines[0];
    // The set-aside copy must match the damaged file byte for byte.
    EXPECT_EQ(testing_support::readAll(folder_.path() / (std::string(c.file) + ".corrupt-1")), c.text);
    EXPECT_LE(std::filesystem::file_size(boardFile()), freshBoard);
    EXPECT_LE(std::filesystem::file_size(folder_.path() / "achievements.json"), freshAchievements);
    // A later run reads the rewritten file, which shows that it is valid again.
    account("ann").showLeaderboards();
    EXPECT_EQ(shownRows(), (std::vector<std::vector<std::string>>{{"1", "ann", "40"}}));
  }
}

TEST_F(LocalGameServicesTest, ARowKeepsOnlyTheFieldsTheGameWritesAndIsWrittenCompactly) {
  // An unknown field is no damage, even a nested one: the row loads without a warning, and the
  // field is gone at the next write.
  const std::string stored = R"({
    "board": [{"player": "bob", "score": 700, "date": "2026-01-01", "note": [[["from a newer game"]]]}]
  })";
  std::ofstream(boardFile()) << stored;
  std::vector<std::string> lines;
  {
    engine::LogSubscription log([&lines](std::string_view line) { lines.emplace_back(line); });
    account("ann").reportScore("board", 40);
    engine::SaveWriter::process().wait();
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(lines.empty()) << lines.front();
  const std::string written = testing_support::readAll(boardFile());
  EXPECT_EQ(written.find("note"), std::string::npos) << written;
  // Only the start is compared, because the second row's date depends on the day the test runs.
  EXPECT_EQ(written.rfind(R"({"board":[{"date":"2026-01-01","player":"bob","score":700},{"date":")", 0), 0u) << written;
  account("ann").showLeaderboards();
  EXPECT_EQ(shownRows(), (std::vector<std::vector<std::string>>{{"1", "bob", "700"}, {"2", "ann", "40"}}));
}

TEST_F(LocalGameServicesTest, ANameIsKeptAndShownAsPrintableText) {
  // The bytes FF and FE are not valid UTF-8, and each becomes the replacement character EF BF BD.
  // An escape byte turns into the four visible characters \x1b. An empty name falls back to
  // "Player".
  const struct {
    std::string name;
    std::string shown;
  } names[] = {
      {std::string("\xFF\xFE") + "ann\x1b]0;pwned\x07\x1b[31mRED",
       std::string("\xEF\xBF\xBD\xEF\xBF\xBD") + "ann\\x1b]0;pwned\\x07\\x1b[31mRED"},
      {"", "Player"},
  };
  for (const auto& c : names) {
    SCOPED_TRACE(c.shown);
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
    std::vector<std::string> lines;
    {
      engine::LogSubscription log([&lines](std::string_view line) { lines.emplace_back(line); });
      auto player = account(c.name);
      player.authenticate();
      player.reportScore("board", 40);
      player.reportAchievementProgress("first_win", 100);
    }
    EXPECT_EQ(lines, std::vector<std::string>{"game services: signed in as " + c.shown + " on this machine"});
    engine::SaveWriter::process().wait();
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "achievements.json"));
    // Read by another account, so the name comes from the file. It has to be stored in its
    // printable form, since a board with control characters in a name is set aside as damaged.
    account("someone").showLeaderboards();
    EXPECT_EQ(shownRows(), (std::vector<std::vector<std::string>>{{"1", c.shown, "40"}}));
  }
}

TEST_F(LocalGameServicesTest, TheDayOfAMomentHoldsUpToTheYear9999) {
  // One second before the epoch must give the day before, so the division has to round down and
  // not toward zero. 9,223,372,800 lies just past what a signed 64-bit count of nanoseconds can
  // hold, about 9,223,372,036 seconds, so a conversion through nanoseconds would overflow there.
  // 1,798,156,799 and the last entry are the final seconds of their days.
  const struct {
    std::int64_t seconds;
    const char* day;
  } moments[] = {
      {0, "1970-01-01"},
      {-1, "1969-12-31"},
      {1'798'156'799, "2026-12-24"},
      {9'223'372'800, "2262-04-12"},
      {10'413'792'000, "2300-01-01"},
      {253'402'300'799, "9999-12-31"},
  };
  for (const auto& moment : moments)
    EXPECT_EQ(engine::LocalGameServices::dayOf(moment.seconds), moment.day) << moment.seconds;
}

TEST_F(LocalGameServicesTest, WhatCannotBeSavedIsAnErrorLine) {
  // With a plain file where the folder should be, nothing can be written beneath it, whatever the
  // user's rights.
  std::ofstream(folder_.path() / "plain") << "not a folder";
  engine::LocalGameServices blocked(folder_.path() / "plain", [this]() -> engine::ServiceScreens& { return screens_; });
  blocked.setAchievements({{"first_win", "First win", 0}});
  auto ann = account("ann");
  std::vector<std::string> lines;
  {
    engine::LogSubscription log([&lines](engine::LogLevel level, std::string_view line) {
      lines.push_back(std::string(engine::LogLevelName(level)) + ": " + std::string(line));
    });
    blocked.reportScore("board", 40);
    blocked.reportAchievementProgress("first_win", 100);
    engine::SaveWriter::process().wait();              // where the writer's failures are told
    ann.reportScore("board\nmatch end Lose 300", 40);  // a name the file would not read back
    ann.reportScore("board", -1);
  }
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
  EXPECT_NE(lines[0].find("leaderboards"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("achievements"), std::string::npos) << lines[1];
  // Both of ann's scores were refused when reported, so her folder gets no board file at all.
  EXPECT_FALSE(std::filesystem::exists(boardFile()));
}

TEST_F(LocalGameServicesTest, AchievementsUnlockOnceAndCountTheirSteps) {
  {
    auto ann = account("ann");
    ann.incrementAchievement("ten_hits", 4);
    // Steps add up: 4 and 3 make the "7 / 10" shown below.
    ann.incrementAchievement("ten_hits", 3);
    ann.reportAchievementProgress("first_win", 100.0);
    ann.reportAchievementProgress("first_win", 10.0);  // an unlocked one stays unlocked
    // An id missing from setAchievements adds no row; the table still has two.
    ann.reportAchievementProgress("unknown", 100.0);
    // A NaN must leave the counted 7 steps as they are.
    ann.reportAchievementProgress("ten_hits", std::nan(""));  // no progress at all
  }
  // Shown by a later run, so the states below come from the file and not from memory.
  account("ann").showAchievements();
  EXPECT_EQ(shownRows().size(), 2u);
  EXPECT_EQ(shownRows()[0][1], "Unlocked");
  EXPECT_EQ(shownRows()[1][1], "7 / 10");
  EXPECT_EQ(shownRows(true).size(), 1u);
}

}  // namespace
