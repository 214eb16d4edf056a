#include <gtest/gtest.h>

#include "game/player/AutoPlayer.h"
#include "game/player/PlayerSideTest.h"

using game::ControlGame;
using game::DifficultyLevel;

class AutoPlayerTest : public game_testing::PlayerSideTest {
 protected:
  // Lets the model play until the aim's throw step has run; the aimed cup.
  int playOneAim(game::AutoPlayer& model) {
    for (int frame = 0; frame < 60 * 30 && !bars().aimReleased(); ++frame)
      stepWithInput([&](engine::Input& input) { model.feed(input); });
    EXPECT_TRUE(bars().aimReleased());
    stepSeconds(0.3);
    return player().indexTarget;
  }
};

TEST_F(AutoPlayerTest, AtFullSkillItStopsOnTheGridAtAStandingCupAndAtNoneItNeverDoes) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    startMatchIn(kAimBars, DifficultyLevel::Easy, 5);
    points().AddListPlayerCompleted(0);
    points().AddListPlayerCompleted(7);
    game::AutoPlayer skilled(1, seed);
    const int aimed = playOneAim(skilled);
    EXPECT_GE(aimed, 0);
    EXPECT_LT(aimed, 15);
    EXPECT_TRUE(points().CheckCupEnemyActive(aimed));

    startMatchIn(kAimBars, DifficultyLevel::Easy, 5);
    game::AutoPlayer unskilled(0, seed);
    const int pressed = countLog("touch");
    EXPECT_EQ(playOneAim(unskilled), ControlGame::kNoCup);
    EXPECT_EQ(countLog("touch") - pressed, 2);
  }
}

TEST_F(AutoPlayerTest, ItTapsOnlyWhileTheMatchRuns) {
  startMatchIn(kAimBars, DifficultyLevel::Easy, 1);
  game::ModelControl::gameFinish = game::GameFinish::Pause;
  game::AutoPlayer model(1, 1);
  for (int frame = 0; frame < 600; ++frame) stepWithInput([&](engine::Input& input) { model.feed(input); });
  EXPECT_EQ(countLog("touch"), 0);
}

TEST_F(AutoPlayerTest, ItLeavesTheSwipeArrowAloneAndSaysSoOnce) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  game::AutoPlayer model(1, 1);
  int taps = 0;
  for (int frame = 0; frame < 120; ++frame)
    stepWithInput([&](engine::Input& input) {
      model.feed(input);
      taps += input.touchCount();
    });
  EXPECT_EQ(taps, 0);
  EXPECT_EQ(countLog("autoplay plays the aim bars only (--control bars); the swipe arrow is left to you"), 1);
}
