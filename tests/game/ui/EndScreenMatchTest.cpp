/*
 * Lets the automatic player finish whole matches, one at high skill and one at none, and checks
 * that the matching end screen opens with the stored best score on it.
 */
#include <gtest/gtest.h>

#include "game/match/PagePlayController.h"
#include "game/model/NumberText.h"
#include "game/player/AutoPlayer.h"
#include "game/player/PlayerSideTest.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"

using game::GameFinish;
using game::ModelControl;

class EndScreenMatchTest : public game_testing::PlayerSideTest {};

TEST_F(EndScreenMatchTest, ASeededAutoplayedMatchEndsOnTheScreenOfItsResult) {
  const struct {
    float skill;
    GameFinish result;
  } cases[] = {{0.9f, GameFinish::Victory}, {0, GameFinish::Lose}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    startMatchIn(kAimBars, game::DifficultyLevel::Easy, 1);
    game::AutoPlayer model(c.skill, 7);
    game::PagePlayController& match = *game::PagePlayController::Instance();
    // Stops at whichever end screen opens first. The cap of 30,600 frames, 510 seconds at 60 a
    // second, keeps a match that never ends from hanging the run; the screen checks then fail.
    for (int frame = 0;
         frame < 60 * 510 && !match.UIGameWin->object().activeSelf() && !match.UIGameLose->object().activeSelf();
         ++frame)
      stepWithInput([&](engine::Input& input) { model.feed(input); });
    EXPECT_EQ(ModelControl::gameFinish, c.result);
    const bool won = c.result == GameFinish::Victory;
    EXPECT_EQ(match.UIGameWin->object().activeSelf(), won);
    EXPECT_EQ(match.UIGameLose->object().activeSelf(), !won);
    const std::string best = game::FormatGeneral(ModelControl::GetHighScore());
    // The best is in Score on the win screen but in HighScore on the lose screen.
    EXPECT_EQ(won ? match.UIGameWin->Score->text() : match.UIGameLose->HighScore->text(), best);
  }
}
