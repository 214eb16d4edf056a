#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/flight/BallController.h"
#include "game/flight/ImpactMark.h"
#include "game/match/CupController.h"
#include "game/model/CreateController.h"
#include "game/support/GameTest.h"

class ImpactMarkTest : public game_testing::GameTest {};

// Each mark, a clone of the play scene's template, grows and fades in game
// time and then goes; a splash shows the splash, a bounce the ring.
TEST_F(ImpactMarkTest, AMarkGrowsFadesAndGoes) {
  for (const bool splash : {true, false}) {
    startMatch(game::DifficultyLevel::Easy, 1);
    engine::World& world = runtime().world();
    const game::BallController& ball = *game::CreateController::Instance()->ball;
    game::ImpactMark::spawn(splash ? *ball.SplashMark : *ball.BounceMark, {0, 0, -1});
    stepFrames(1);
    const game::ImpactMark* mark = world.findFirstActive<game::ImpactMark>();
    ASSERT_NE(mark, nullptr);
    const auto& renderer = *mark->object().getComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(renderer.sprite);
    EXPECT_EQ(renderer.sprite->file.stem(), splash ? "Splash" : "BounceMark");
    const float scale = mark->object().localScale().x;
    // A burst: most of its growth in its first quarter, still solid.
    stepSeconds(game::ImpactMark::kSeconds / 4);
    const float grown = mark->object().localScale().x;
    EXPECT_GT(grown, scale);
    EXPECT_FLOAT_EQ(renderer.color.a, 1);
    stepSeconds(game::ImpactMark::kSeconds / 2);
    EXPECT_LT(mark->object().localScale().x - grown, grown - scale) << "it slows as it grows";
    EXPECT_LT(renderer.color.a, 0.6f);
    stepSeconds(game::ImpactMark::kSeconds / 4 + 0.05);
    EXPECT_EQ(world.findFirstActive<game::ImpactMark>(), nullptr);
  }
}

// The sunk ball shows at the size it landed from its first frame, sinks as
// it fades, and is drawn under the cups so their fronts hide it.
TEST_F(ImpactMarkTest, ASunkBallDropsBehindTheCups) {
  startMatch(game::DifficultyLevel::Easy, 1);
  engine::World& world = runtime().world();
  const game::BallController& ball = *game::CreateController::Instance()->ball;
  game::ImpactMark::spawn(*ball.SinkingBall, {0, 2, -1}, 0.3f);
  const game::ImpactMark* mark = world.findFirstActive<game::ImpactMark>();
  ASSERT_NE(mark, nullptr);
  EXPECT_FLOAT_EQ(mark->object().localScale().x, 0.3f);
  const float start = mark->object().localPosition().y;
  stepSeconds(game::ImpactMark::kSeconds / 2);
  EXPECT_LT(mark->object().localPosition().y, start);
  EXPECT_FLOAT_EQ(mark->object().localScale().x, 0.3f);
  const auto& cup = *world.findFirstActive<game::CupController>()->object().getComponent<engine::SpriteRenderer>();
  EXPECT_LT(mark->object().getComponent<engine::SpriteRenderer>()->sortingOrder, cup.sortingOrder);
}
