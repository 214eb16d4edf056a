/*
 * Plays three aimed throws at the practice table and checks from the recorded events that each one
 * lands, while the opponent, the drinks, the clock and the match end stay out of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/PlayerSideTest.h"

using game::ModelControl;

class PracticeTableTest : public game_testing::PlayerSideTest {
 protected:
  int countStarting(const std::string& kind, const std::string& prefix) const {
    int count = 0;
    for (const auto& event : events) count += event.kind == kind && event.detail.starts_with(prefix) ? 1 : 0;
    return count;
  }
};

TEST_F(PracticeTableTest, ThePlayerThrowsAgainAndAgainWithNoClockAndNoDrinks) {
  ModelControl::practice = true;
  startMatchIn(kAimBars, game::DifficultyLevel::Easy, 1);
  // A hit, a miss, then the hit cup's empty place.
  for (const float column : {0.0f, 1.0f, 0.0f}) {
    // The first press fixes the column and the second the row, so their order matters.
    pressAt(columnX(column));
    pressAt(rowY(2));
    stepSeconds(8);
  }
  EXPECT_EQ(countEvents("match", "throw Player"), 3);
  EXPECT_EQ(countStarting("match", "land "), 3);
  // The first and third throws share a column and both land at index 5, although that cup was
  // already hit.
  EXPECT_EQ(countEvents("match", "land 5"), 2);
  EXPECT_EQ(countStarting("match", "drink"), 0);
  EXPECT_EQ(countStarting("match", "end"), 0);
  EXPECT_EQ(countStarting("match", "throw Enemy"), 0);
  auto& match = *game::PagePlayController::Instance();
  EXPECT_FALSE(match.timeRun->object().activeSelf());
  EXPECT_EQ(match.timeRun->text(), "500");
  EXPECT_TRUE(player().LandingMark->activeSelf());
  EXPECT_EQ(player().aimControl, game::ControlArrow::ProcessBar);
}
