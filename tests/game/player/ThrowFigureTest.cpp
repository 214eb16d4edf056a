/*
 * Follows one throw frame by frame, from the figure that holds the ball to the separate ball
 * object that flies. Each frame in which the figure is active overwrites the held ball's place and
 * size, and the first frame with an active flying ball ends the loop. The two records left over
 * are then compared in world coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/SkeletalFigure.h"
#include "engine/SpriteRenderer.h"
#include "engine/Trigonometry.h"
#include "game/flight/BallController.h"
#include "game/player/PlayerSideTest.h"

namespace {

// Goes the given distance from the part's position along its own upward axis. At rotation 0 the
// point is straight above, at (x, y + distance); at 90 degrees it is to the left, at (x -
// distance, y).
engine::Vec2 along(const engine::PosedPart& part, float distance) {
  const engine::CosSin turn = engine::cosSinOfDegrees(part.rotation);
  return {part.position.x - distance * turn.sin, part.position.y + distance * turn.cos};
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The result points into the vector, so the vector must outlive it. A missing sprite is recorded
// as a failure and the first part stands in, which needs a vector that is not empty.
const engine::PosedPart& partDrawing(const std::vector<engine::PosedPart>& parts, const char* sprite) {
  for (const auto& part : parts)
    if (part.sprite && part.sprite->file.stem() == sprite) return part;
  ADD_FAILURE() << "no part draws " << sprite;
  return parts.front();
}

struct Drawn {
  engine::Vec2 position;  // world, the ball's centre
  float size = 0;
};

class ThrowFigureTest : public game_testing::PlayerSideTest {};

// Frame by frame from the throw to the flying ball's first frame: the hand
// sits on the end of the arm, and the flying ball takes over the held one
// where it is and at its size.
TEST_F(ThrowFigureTest, TheHandStaysOnTheArmAndTheFlyingBallStartsWhereTheHeldBallWas) {
  startMatchIn(kSwipe, game::DifficultyLevel::Easy, 1);
  stepSeconds(1);
  player().ThrowBall({0, 4.8f, -1});
  std::optional<Drawn> held;
  std::optional<Drawn> flying;
  // Sixty frames bound the wait, so a ball that never flies ends in the assertion below and not in
  // an endless loop.
  for (int frame = 0; frame < 60 && !flying; ++frame) {
    stepFrames(1);
    const engine::SkeletalFigure& figure = *player().skeletonAnim;
    if (figure.object().activeInHierarchy()) {
      const std::vector<engine::PosedPart> parts = figure.pose();
      const engine::PosedPart& arm = partDrawing(parts, "Arm");
      const engine::PosedPart& hand = partDrawing(parts, "Hand");
      // Half the arm's length from its position is the arm's end, where the hand has to be.
      EXPECT_LT(distance(along(arm, arm.size.y / 2), hand.position), 0.25f) << "frame " << frame;
      const engine::PosedPart& ball = partDrawing(parts, "Ball");
      // Pose positions are relative to the figure, so its origin is added before they can be
      // compared with the flying ball.
      const engine::Vec3 origin = figure.object().position();
      held = Drawn{{origin.x + ball.position.x, origin.y + ball.position.y}, ball.size.x};
    }
    const game::BallController* ball = player().ballController.get();
    if (ball != nullptr && ball->object().activeInHierarchy()) {
      const engine::Vec3 at = ball->object().position();
      const auto* renderer = ball->object().getComponent<engine::SpriteRenderer>();
      flying = Drawn{{at.x, at.y}, renderer->size().x * ball->object().localScale().x};
    }
  }
  // Both optionals are read below, so the test has to stop here if either is empty.
  ASSERT_TRUE(held && flying);
  EXPECT_LT(distance(held->position, flying->position), 0.05f);
  EXPECT_NEAR(held->size / flying->size, 1, 0.05);
  EXPECT_GT(held->size, 0.3f) << "the held ball shrank away before the throw";
}

}  // namespace
