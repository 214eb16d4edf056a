#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "game/match/CupExit.h"
#include "game/match/PagePlayController.h"
#include "game/support/GameTest.h"

class CupExitTest : public game_testing::GameTest {};

// On its way out a cup shrinks and fades; taken off it looks as it did, so
// an item that stands it up again shows the whole cup.
TEST_F(CupExitTest, AHitCupGoesWithAShortExitAndComesBackWhole) {
  startMatch(game::DifficultyLevel::Easy, 1);
  // Easy 1 stands six cups a side; the first group is the opponent's.
  engine::SceneObject& cup = *game::PagePlayController::Instance()->ListCupContent->findChild("6")->child(0)->child(0);
  game::CupExit& exit = *cup.getComponent<game::CupExit>();
  const auto& renderer = *cup.getComponent<engine::SpriteRenderer>();
  const engine::Vec3 scale = cup.localScale();
  exit.Exit(0.2f);
  stepSeconds(0.1);
  EXPECT_LT(cup.localScale().x, scale.x);
  EXPECT_LT(renderer.color.a, 1);
  exit.Leave();
  EXPECT_FALSE(cup.activeSelf());
  cup.setActive(true);
  stepFrames(2);
  EXPECT_EQ(cup.localScale(), scale);
  EXPECT_EQ(cup.localRotation(), 0);
  EXPECT_EQ(renderer.color.a, 1);
}
