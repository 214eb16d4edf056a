#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/opponent/EnemyController.h"
#include "game/support/GameTest.h"

class KnockoutMarkTest : public game_testing::GameTest {};

// Drink by drink: the gauge is short of the mark before the drink that
// knocks him out and reaches it with that drink, at every level of a
// difficulty (their racks and drink rates differ).
TEST_F(KnockoutMarkTest, TheMarkStandsWhereTheGaugeKnocksTheOpponentOut) {
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    startMatch(game::DifficultyLevel::Medium, level);
    game::EnemyController& enemy = *game::PagePlayController::Instance()->Enemy;
    const float mark = enemy.KnockoutMark->localPosition().x / enemy.ImgToxic->size.x + 0.5f;
    float before = 0;
    for (int drink = 0; drink < 20 && game::ModelControl::gameFinish != game::GameFinish::Victory; ++drink) {
      before = enemy.ImgToxic->fillAmount;
      enemy.SetImgToxic();
      stepSeconds(1.5);
    }
    ASSERT_EQ(game::ModelControl::gameFinish, game::GameFinish::Victory);
    EXPECT_LT(before, mark - 1e-4f);
    EXPECT_GE(enemy.ImgToxic->fillAmount, mark - 1e-4f);
  }
}
