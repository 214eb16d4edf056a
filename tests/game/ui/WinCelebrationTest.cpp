#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/support/GameTest.h"
#include "game/ui/UIGameWinController.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/WinCelebration.h"

class WinCelebrationTest : public game_testing::GameTest {};

// The picture drops in to its place, the rays turn and the confetti falls;
// all of it stops while the game time does.
TEST_F(WinCelebrationTest, TheWinScreenMovesInGameTime) {
  startMatch(game::DifficultyLevel::Easy, 1);
  game::UIGameWinController& win = *game::PagePlayController::Instance()->UIGameWin;
  const game::WinCelebration& celebration = *win.object().getComponent<game::WinCelebration>();
  const engine::SceneObject& picture = *celebration.Pictures->child(0);  // level 1's
  const engine::Vec3 rest = picture.localPosition();
  win.Setupdata(100);
  // The frame that shows the screen already draws the picture above its place.
  EXPECT_GT(picture.localPosition().y, rest.y + 100) << "drops from above";
  EXPECT_NE(celebration.Confetti[0]->localPosition(), celebration.Confetti[1]->localPosition());
  stepFrames(2);
  EXPECT_GT(picture.localPosition().y, rest.y + 100) << "drops from above";
  const float piece = celebration.Confetti.front()->localPosition().y;
  stepSeconds(1);
  EXPECT_EQ(picture.localPosition(), rest);
  EXPECT_NE(celebration.Rays->localRotation(), 0);
  EXPECT_NE(celebration.Confetti.front()->localPosition().y, piece);

  runtime().time().timeScale = 0;
  const float turned = celebration.Rays->localRotation();
  stepSeconds(1);
  EXPECT_EQ(celebration.Rays->localRotation(), turned);
}
