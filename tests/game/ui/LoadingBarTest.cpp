/*
 * Samples the loading bar's fill halfway through the wait and again just before its end.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/support/GameTest.h"
#include "game/ui/Loading.h"
#include "game/ui/LoadingBar.h"

class LoadingBarTest : public game_testing::GameTest {};

// It fills in game time over the loading scene's wait.
TEST_F(LoadingBarTest, TheBarFillsOverTheWaitBeforeTheNextScene) {
  startScenes();
  const game::LoadingBar* bar = runtime().world().findFirstActive<game::LoadingBar>();
  ASSERT_NE(bar, nullptr);
  stepSeconds(game::Loading::kWaitSeconds / 2);
  EXPECT_NEAR(bar->Fill->fillAmount, 0.5f, 0.03f);
  // Stops one frame short of the full wait, while the loading scene and its bar are still there.
  stepSeconds(game::Loading::kWaitSeconds / 2 - 1.0 / 60);
  EXPECT_NEAR(bar->Fill->fillAmount, 1.0f, 0.03f);
}
