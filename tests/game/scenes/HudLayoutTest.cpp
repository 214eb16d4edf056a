#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/model/ModelControl.h"
#include "game/support/ShownUi.h"

namespace {

using game_testing::Shown;

class HudLayoutTest : public game_testing::GameTest {};

// Every rack size, and every opponent's name (level 1 to 5 of Hard has each
// name and the 15-cup rack on its last level). A caption inside its own
// button is not an overlap.
TEST_F(HudLayoutTest, TheMatchsTextsAndButtonsStayOnScreenAndApart) {
  for (const game::DifficultyLevel difficulty : {game::DifficultyLevel::Easy, game::DifficultyLevel::Hard}) {
    for (int level = 1; level <= 5; ++level) {
      events.clear();
      startMatch(difficulty, level);
      stepSeconds(1);
      const std::vector<Shown> shown = game_testing::shownNow(events);
      SCOPED_TRACE(std::string(game::DifficultyLevelName(difficulty)) + " " + std::to_string(level));
      ASSERT_GE(shown.size(), 4u);
      for (const Shown& a : shown) {
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= 1080 && a.y + a.h <= 1920) << a.name << " off screen";
        for (const Shown& b : shown) {
          if (&a < &b && a.overlaps(b) && !a.contains(b) && !b.contains(a))
            ADD_FAILURE() << a.name << " overlaps " << b.name;
        }
      }
    }
  }
}

// Each HUD number has its caption right above it, over the same column.
TEST_F(HudLayoutTest, TheClockAndTheScoreHaveTheirCaptionsRightAboveThem) {
  startMatch(game::DifficultyLevel::Easy, 1);
  stepSeconds(1);
  const std::vector<Shown> shown = game_testing::shownNow(events);
  const auto find = [&](const std::string& name) -> const Shown* {
    for (const Shown& item : shown)
      if (item.name == name) return &item;
    return nullptr;
  };
  for (const auto& [captionName, numberName] :
       {std::pair{"TimeCaption", "timeRun"}, std::pair{"ScoreCaption", "Score"}}) {
    const Shown* caption = find(captionName);
    const Shown* number = find(numberName);
    ASSERT_TRUE(caption != nullptr && number != nullptr) << captionName;
    EXPECT_GE(caption->y, number->y + number->h) << captionName << " is not above";
    EXPECT_LE(caption->y, number->y + number->h + 10) << captionName << " is not right above";
    EXPECT_LT(caption->x, number->x + number->w / 2) << captionName;
    EXPECT_GT(caption->x + caption->w, number->x + number->w / 2) << captionName;
  }
}

}  // namespace
