/*
 * Moves one ball by hand above and back onto the screen and checks the marker's visibility, side
 * and size. The marker is read after one stepped frame each time, which gives it the chance to
 * follow the new position.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "engine/World.h"
#include "game/flight/BallController.h"
#include "game/model/CreateController.h"
#include "game/support/GameTest.h"
#include "game/ui/BallAboveMarker.h"

class BallAboveMarkerTest : public game_testing::GameTest {};

// The mark shows only while a ball is above the screen, under the ball and
// smaller the higher it is.
TEST_F(BallAboveMarkerTest, TheMarkFollowsABallAboveTheScreen) {
  startMatch(game::DifficultyLevel::Easy, 1);
  const game::BallAboveMarker& marker = *runtime().world().findFirstActive<game::BallAboveMarker>();
  const engine::UiImage& mark = *marker.object().getComponent<engine::UiImage>();
  stepFrames(1);
  EXPECT_FALSE(mark.enabled) << "no ball in flight";

  engine::SceneObject& ball = game::CreateController::Instance()->createBall({0, 2, -1})->object();
  stepFrames(1);
  EXPECT_FALSE(mark.enabled) << "a ball on the screen";

  struct Case {
    float x, y;
  };
  // Starts above any expected scale, so the first case has a bound too; after that the heights 13,
  // 16 and 20 must each give a smaller mark than the last.
  float lastScale = 2;
  for (const Case c : {Case{1, 13}, Case{1, 16}, Case{-1, 20}}) {
    ball.setLocalPosition({c.x, c.y, -1});
    stepFrames(1);
    EXPECT_TRUE(mark.enabled) << c.y;
    // Compares sides only: x = 1 needs a mark right of centre, x = -1 one that is not.
    EXPECT_EQ(marker.object().localPosition().x > 0, c.x > 0) << c.y;
    EXPECT_LT(marker.object().localScale().x, lastScale) << c.y;
    lastScale = marker.object().localScale().x;
  }
  ball.setLocalPosition({0, 2, -1});
  stepFrames(1);
  EXPECT_FALSE(mark.enabled) << "back on the screen";
}
