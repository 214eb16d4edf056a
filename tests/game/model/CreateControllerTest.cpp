/*
 * Checks where the spawner puts the clones it makes, and the ball that a match's set-up makes
 * ready for the player. Balls go under the spawner's Center whatever parent is passed, items under
 * the parent given, and sound emitters under the spawner itself when there is none. The position
 * passed is then applied as a local one.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/flight/BallController.h"
#include "game/match/ItemsControl.h"
#include "game/match/PagePlayController.h"
#include "game/model/CreateController.h"
#include "game/player/PlayerController.h"
#include "game/sound/SoundEffect.h"
#include "game/support/GameTest.h"

using game::CreateController;
using game::DifficultyLevel;

class CreateControllerTest : public game_testing::GameTest {};

TEST_F(CreateControllerTest, CloneIsPlacedUnderItsParentThenAtTheLocalPositionGiven) {
  startMatch(DifficultyLevel::Easy, 1);
  CreateController& spawner = *CreateController::Instance();
  engine::SceneObject& elsewhere = runtime().world().createObject("Elsewhere");
  // Moved away from the origin, so a position applied as a world position would give a different
  // local one.
  elsewhere.setLocalPosition({5, 5, 5});
  const engine::Vec3 p{1, -2, -3};

  game::BallController* ball = spawner.createBall(p, &elsewhere);
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->object().parent(), spawner.Center.get()) << "every ball goes under Center";
  EXPECT_EQ(ball->object().localPosition(), p);
  // The clone keeps the scale of the template ball after it has been put under its parent.
  EXPECT_EQ(ball->object().localScale(), spawner.ball->object().localScale());

  game::ItemsControl* item = spawner.createItem({0, 0, -2}, &elsewhere);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->object().parent(), &elsewhere);
  EXPECT_EQ(item->object().localPosition(), (engine::Vec3{0, 0, -2}));

  game::SoundEffect* emitter = spawner.createSoundEffect({});
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->object().parent(), &spawner.object()) << "no parent: the spawner itself";
  EXPECT_TRUE(emitter->isActive());
}

TEST_F(CreateControllerTest, TheMatchSetUpReadiesAHiddenPlayerBallAtTheStartPoint) {
  startMatch(DifficultyLevel::Easy, 1);
  game::PlayerController& player = *game::PagePlayController::Instance()->Player;
  // The test spawns nothing itself, so this ball must come from startMatch.
  ASSERT_TRUE(player.ballController);
  const engine::SceneObject& ball = player.ballController->object();
  EXPECT_EQ(ball.parent(), CreateController::Instance()->Center.get());
  EXPECT_EQ(ball.localPosition(), player.StartPos->position()) << "a world position, taken relative to Center";
  EXPECT_EQ(ball.tag(), "BallPlayer");
  EXPECT_FALSE(ball.activeSelf());
}
