/*
 * Starts an Easy match and watches the two banner objects of the turn banner as game time is
 * stepped, checking which one is active. The first case covers whose turn is announced and what a
 * pause does to it. The second compares the ribbon's x with the rest position read right after the
 * start.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/opponent/EnemyController.h"
#include "game/support/GameTest.h"
#include "game/ui/TurnBanner.h"
#include "game/ui/UIPlayViewController.h"

class TurnBannerTest : public game_testing::GameTest {
 protected:
  game::TurnBanner& banner() { return *game::TurnBanner::Instance(); }
  bool yours() { return banner().Yours->activeSelf(); }
  bool theirs() { return banner().Theirs->activeSelf(); }
};

TEST_F(TurnBannerTest, EachTurnIsAnnouncedForAMomentOfGameTime) {
  startMatch(game::DifficultyLevel::Easy, 1);
  EXPECT_TRUE(yours());
  EXPECT_FALSE(theirs());
  stepSeconds(game::TurnBanner::kShownSeconds + 0.1);
  EXPECT_FALSE(yours());

  game::PagePlayController::Instance()->Enemy->ThrowBall();
  EXPECT_TRUE(theirs());
  EXPECT_FALSE(yours());
  // A pause holds it.
  game::PagePlayController::Instance()->uiPlayViewController->OnShowSetting();
  stepSeconds(3);
  EXPECT_TRUE(theirs());
}

TEST_F(TurnBannerTest, TheRibbonSlidesAwayBeforeItIsHiddenAndComesBackAtRest) {
  startMatch(game::DifficultyLevel::Easy, 1);
  const engine::Vec3 rest = banner().Yours->localPosition();
  // Stops halfway through the slide. The next step of a whole kLeaveSeconds then ends half a slide
  // after the hiding time.
  stepSeconds(game::TurnBanner::kShownSeconds - game::TurnBanner::kLeaveSeconds / 2);
  EXPECT_TRUE(yours());
  EXPECT_GT(banner().Yours->localPosition().x, rest.x + 50) << "still at rest just before it goes";
  stepSeconds(game::TurnBanner::kLeaveSeconds);
  EXPECT_FALSE(yours());
  banner().Show(game::TurnType::Player);
  EXPECT_EQ(banner().Yours->localPosition().x, rest.x);
}
