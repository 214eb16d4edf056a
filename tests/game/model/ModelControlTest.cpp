/*
 * Checks the high score and control mode that ModelControl keeps across a restart, and two of its
 * lookups.
 */
#include <gtest/gtest.h>

#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"

using game::ModelControl;

class ModelControlTest : public game_testing::GameTest {
 protected:
  // The builder adds nothing to the world, since these tests read only ModelControl.
  void startEmpty() {
    start([](engine::World&) {});
  }
};

TEST_F(ModelControlTest, WithNothingStoredHighScoreAndControlModeAreZero) {
  startEmpty();
  EXPECT_EQ(ModelControl::GetHighScore(), 0.0f);
  EXPECT_EQ(ModelControl::GetControlMode(), 0);
}

TEST_F(ModelControlTest, TheStoredHighScoreAndControlModeSurviveARestartExactly) {
  startEmpty();
  ModelControl::SetHighScore(2712.3f);
  ModelControl::SetControlMode(2);
  startEmpty();  // a new runtime reads the same data folder
  // The comparison is exact, not near: 2712.3 has no exact float form, so rounding it on the way
  // to the store could show up here.
  EXPECT_EQ(ModelControl::GetHighScore(), 2712.3f);
  EXPECT_EQ(ModelControl::GetControlMode(), 2);
}

TEST_F(ModelControlTest, BallTagsAndTheFirstSceneToOpen) {
  EXPECT_EQ(ModelControl::GetTagball(game::Tag::player), "BallPlayer");
  EXPECT_EQ(ModelControl::GetTagball(game::Tag::enemy), "BallEnemy");
  EXPECT_EQ(ModelControl::SceneName[static_cast<std::size_t>(ModelControl::NextScene)], "Menu");
}
