/*
 * Lets game::AutoPlayer play in place of a person: each frame the model writes its touches into
 * the engine input, and the match reacts to them. The aim-bar tests play one aim and read the cup
 * it chose, while the swipe tests follow the finger or a whole match. Skill 1 has to find a
 * standing cup and skill 0 has to miss, and the seeds are fixed numbers.
 */
#include <gtest/gtest.h>

#include "game/player/ArrowControl.h"
#include "game/player/AutoPlayer.h"
#include "game/player/PlayerSideTest.h"

using game::ControlGame;
using game::DifficultyLevel;

class AutoPlayerTest : public game_testing::PlayerSideTest {
 protected:
  // Lets the model play until the aim's throw step has run; the aimed cup.
  int playOneAim(game::AutoPlayer& model) {
    // The cap of 1800 frames, 30 s at 60 frames a second, keeps a model that never finishes its
    // aim from hanging the test; the check after the loop then fails.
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
    // With 15 cups in the rack, an aim at cup 0 or 7 passes the range checks below but fails the
    // standing check.
    points().AddListPlayerCompleted(0);
    points().AddListPlayerCompleted(7);
    game::AutoPlayer skilled(1, seed);
    const int aimed = playOneAim(skilled);
    EXPECT_GE(aimed, 0);
    EXPECT_LT(aimed, 15);
    EXPECT_TRUE(points().CheckCupEnemyActive(aimed));

    startMatchIn(kAimBars, DifficultyLevel::Easy, 5);
    game::AutoPlayer unskilled(0, seed);
    // Touches logged before this aim are subtracted, which leaves one press for each of the two
    // arrows.
    const int pressed = countLog("touch");
    EXPECT_EQ(playOneAim(unskilled), game::kNoCup);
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

// The finger goes down, moves and comes up, alone, once per shown arrow.
TEST_F(AutoPlayerTest, AtFullSkillItSwipesOnceAndLiftsTheFingerOverAStandingCup) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE(seed);
    startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
    points().AddListPlayerCompleted(2);
    game::AutoPlayer model(1, seed);
    std::vector<engine::TouchPhase> phases;
    int liftedOver = -1;  // the cup under the finger as it comes up
    for (int frame = 0; frame < 120; ++frame)
      stepWithInput([&](engine::Input& input) {
        model.feed(input);
        EXPECT_LE(input.touchCount(), 1);
        // A run of Moved frames is stored once, so Began, Moved, Moved, Ended becomes Began,
        // Moved, Ended however long the finger travels.
        if (input.touchCount() == 1 && (phases.empty() || input.touch(0).phase != engine::TouchPhase::Moved ||
                                        phases.back() != engine::TouchPhase::Moved))
          phases.push_back(input.touch(0).phase);
        if (!input.pointerReleased()) return;
        const engine::Vec3 aim = game::ArrowControl::ThrowTarget(
            game::ArrowControl::CanvasPoint(input.pointerPosition(), runtime().application().screenSize()));
        liftedOver = points().Check({aim.x, aim.y, -1});
      });
    EXPECT_EQ(phases, (std::vector<engine::TouchPhase>{engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                                       engine::TouchPhase::Ended}));
    EXPECT_LT(liftedOver, 6);
    EXPECT_NE(liftedOver, 2);
  }
}

TEST_F(AutoPlayerTest, ASeededSwipedMatchEnds) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  game::AutoPlayer model(0.8f, 7);
  const auto ended = [&] { return countEvents("match", "end Victory") + countEvents("match", "end Lose"); };
  int frames = 0;
  // The limit is 36000 frames, ten minutes of play; a match still running then leaves the count at
  // 0 and fails.
  for (; frames < 60 * 600 && ended() == 0; ++frames) stepWithInput([&](engine::Input& input) { model.feed(input); });
  EXPECT_EQ(ended(), 1);
  EXPECT_GT(countEvents("sound", "nem_bong"), 2);  // thrown, not stopped early
}
