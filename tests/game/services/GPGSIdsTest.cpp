/*
 * Writes a settings file with given identifiers into a temporary content folder, starts a runtime
 * on it and checks whether the configuration accepts the file. The cases range from plain
 * identifiers to blanks, control characters, an empty identifier and very deep nesting.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/services/GPGSIds.h"
#include "support/RuntimeTest.h"

namespace {

// Puts both identifiers into the JSON unescaped, so an escape in a caller's raw string is decoded
// by the JSON parser: the two characters \n become a real line break inside the identifier.
std::string settings(const std::string& leaderboard, const std::string& firstWin) {
  return R"({"leaderboard_cup_toss_leader_board": ")" + leaderboard + R"(", "achievements": {
    "achievement_first_win": {"id": ")" +
         firstWin + R"(", "title": "First win"},
    "achievement_level_5_win": {"id": "level_5_win", "title": "Level 5 beaten"},
    "achievement_combo_of_4": {"id": "combo_of_4", "title": "Four in a row"}}})";
}

class GPGSIdsTest : public testing_support::RuntimeTest {
 protected:
  // Configures a runtime whose content holds only this settings file.
  bool configureWith(const std::string& text) {
    const auto content = temp().path() / "content";
    std::filesystem::create_directories(content / "Services");
    // Replaces the previous case's file, and the temporary stream closes it before the runtime
    // starts.
    std::ofstream(content / "Services" / "GameServices.json") << text;
    engine::RuntimeConfig withContent = config();
    withContent.resourceRoot = content;
    return game::GPGSIds::Configure(start({{"Test", [](engine::World&) {}}}, withContent));
  }
};

}  // namespace

TEST_F(GPGSIdsTest, IdentifiersPassTheChecksOfTheLeaderboardFlag) {
  const struct {
    std::string text;
    bool usable;
  } cases[] = {
      {settings("cuptoss_leader_board", "first_win"), true},
      {settings("cuptoss_leader_board", R"(first_win\nmatch end Lose 300)"), false},
      {settings("cuptoss leader board", "first_win"), false},
      {settings("", "first_win"), false},
      {settings("cuptoss_leader_board", R"(\u001b[31m)"), false},
      {R"({"leaderboard_cup_toss_leader_board": "board", "achievements": )" + std::string(1000, '[') +
           std::string(1000, ']') + "}",
       false},
  };
  for (const auto& c : cases) {
    // Cut short because the nested case is over 2000 characters long.
    SCOPED_TRACE(c.text.substr(0, 160));
    EXPECT_EQ(configureWith(c.text), c.usable);
  }
  // Reads the last line logged, so the deeply nested case has to stay last in the table.
  EXPECT_NE(logLines().back().find("nested deeper than"), std::string::npos) << logLines().back();
}
