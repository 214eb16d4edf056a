#include <gtest/gtest.h>

#include <string>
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

}  // namespace
