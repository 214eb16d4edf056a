/*
 * Checks the play screen's board, table and background for each level, and the popup that shows
 * points and combo after a hit. The popup is mostly triggered directly through
 * FadeInFadeOutTextScore, and once through the match's SetScore. Its fade is followed frame by
 * frame in game time, including a stretch where that time stands still.
 */
#include "game/ui/UIPlayViewController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "game/flight/ThrowTest.h"
#include "game/model/ModelControl.h"

using game::DifficultyLevel;
using game::ModelControl;

class UIPlayViewControllerTest : public game_testing::ThrowTest {
 protected:
  game::UIPlayViewController& hud() { return *match().uiPlayViewController; }
  engine::TextLabel& score() { return *hud().textScore; }
  engine::TextLabel& combo() { return *hud().textCombo; }
  // Loads through the running program's resources, and the cases compare pointers. They therefore
  // rely on a path loaded twice giving the same sprite.
  std::shared_ptr<const engine::Sprite> sprite(const std::string& path) {
    return engine::Runtime::current().resources().load<engine::Sprite>(path);
  }
};

TEST_F(UIPlayViewControllerTest, EachLevelShowsOneBoardVariantWithItsTableAndItsBackground) {
  // Levels 1 and 2 share board 0, levels 3 and 4 board 1, and level 5 has board 2, while table and
  // background differ for every level.
  const struct {
    int level;
    int variant;
  } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startMatch(DifficultyLevel::Medium, c.level);
    const std::string level = std::to_string(c.level);
    const engine::SceneObject& boards = *hud().ListUIBoard;
    ASSERT_EQ(boards.childCount(), 3);
    for (int i = 0; i < boards.childCount(); ++i) EXPECT_EQ(boards.child(i)->activeSelf(), i == c.variant) << i;
    const auto table = sprite("Table/CUPTOSS_TABLE_LEVEL_" + level);
    // Checked first, because a missing table and an unset sprite would both be null and compare
    // equal.
    ASSERT_TRUE(table);
    EXPECT_EQ(boards.child(c.variant)->getComponent<engine::SpriteRenderer>()->sprite, table);
    const auto background = sprite("Background/CUPTOSS_BACKGROUND_LEVEL_" + level);
    ASSERT_TRUE(background);
    EXPECT_EQ(hud().background->sprite, background);
    EXPECT_FALSE(score().enabled) << "hidden until the first hit";
    EXPECT_FALSE(combo().enabled);
  }
}

TEST_F(UIPlayViewControllerTest, ThePopupShowsThePointsAndFromTheSecondHitInARowTheCombo) {
  startMatch(DifficultyLevel::Easy, 1);
  // The caption shows one more than the combo passed in, so 2 reads "Combo x3". With 0 or -1 it is
  // disabled and its old text stays, which is why the last row still expects "Combo x2".
  const struct {
    float points;
    int combo;
    const char* scoreText;
    const char* comboText;  // the caption kept from before when not shown
    bool comboShown;
  } cases[] = {{100, 0, "+100", "", false},
               {400, 2, "+400", "Combo x3", true},
               {200, 1, "+200", "Combo x2", true},
               {100, -1, "+100", "Combo x2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scoreText);
    hud().FadeInFadeOutTextScore(c.points, c.combo);
    EXPECT_EQ(score().text(), c.scoreText);
    EXPECT_EQ(combo().text(), c.comboText);
    EXPECT_TRUE(score().enabled);
    EXPECT_EQ(combo().enabled, c.comboShown);
    // Outlasts the popup, which hides in under a second, so every row starts with a fresh one.
    stepSeconds(1.2);
  }
}

TEST_F(UIPlayViewControllerTest, APlayersHitsShowTheirPointsAndTheCaptionFromTheSecondOn) {
  startMatch(DifficultyLevel::Easy, 3);
  // Set by hand in place of earlier hits: 0 gives +100 without a caption, 2 gives +400 and "Combo
  // x3".
  ModelControl::AccumulatePoints = 0;
  match().SetScore();
  EXPECT_EQ(score().text(), "+100");
  EXPECT_FALSE(combo().enabled);
  stepSeconds(1.2);
  ModelControl::AccumulatePoints = 2;
  match().SetScore();
  EXPECT_EQ(score().text(), "+400");
  EXPECT_EQ(combo().text(), "Combo x3");
  EXPECT_TRUE(combo().enabled);
}

TEST_F(UIPlayViewControllerTest, ThePopupFadesInPast09ThenOutAndHidesALittleUnderASecondLater) {
  startMatch(DifficultyLevel::Easy, 1);
  // A combo of 1 is the smallest that shows the caption, so both fades can be compared.
  hud().FadeInFadeOutTextScore(200, 1);
  const double started = now();
  std::vector<float> alphas{score().color.a};
  // The limit of two seconds ends the loop even if the popup never hides.
  while (score().enabled && now() - started < 2.0) {
    // The gap is taken as an absolute value because a caption that runs ahead is the brighter one
    // while fading in and the fainter one while fading out.
    EXPECT_NEAR(std::abs(combo().color.a - score().color.a), 1.0f / 30, 1e-4f)
        << "the caption runs a frame's step ahead";
    stepFrames(1);
    alphas.push_back(score().color.a);
  }
  const double hidden = now() - started;
  EXPECT_GT(hidden, 0.85);
  EXPECT_LT(hidden, 1.0);
  EXPECT_FALSE(combo().enabled);

  // Climbs while each alpha is above the one before and stops at the top. From there every further
  // value must be lower, so the fade has one rise and one fall, with no pause or second flash.
  std::size_t peak = 0;
  while (peak + 1 < alphas.size() && alphas[peak + 1] > alphas[peak]) ++peak;
  EXPECT_GT(alphas[peak], 0.9f);
  for (std::size_t i = peak + 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << i;
  EXPECT_LT(alphas.back(), 0.05f);
}

TEST_F(UIPlayViewControllerTest, ThePopupHoldsItsAlphaWhileGameTimeStandsStill) {
  startMatch(DifficultyLevel::Easy, 1);
  hud().FadeInFadeOutTextScore(100, 0);
  // Ten frames in, the popup is still in the middle of its fade, so a change in alpha would show.
  stepFrames(10);
  const float held = score().color.a;
  engine::Runtime::current().time().timeScale = 0;
  // Frames keep running here; only the game time between them is zero.
  stepFrames(60);
  EXPECT_EQ(score().color.a, held);
  EXPECT_TRUE(score().enabled);
  engine::Runtime::current().time().timeScale = 1;
  // A whole popup takes less than a second, so this covers whatever was left of it.
  stepSeconds(1.0);
  EXPECT_FALSE(score().enabled);
}
