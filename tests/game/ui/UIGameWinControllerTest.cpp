/*
 * Checks what follows a won match: which level comes next, who is handed it, and which sounds the
 * win screen makes. Most cases call the win screen's methods straight after starting a match,
 * without playing it to a victory. The last one ends the match properly and taps the button by its
 * pixels, so it also covers the way from input to the next match.
 */
#include <gtest/gtest.h>

#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"
#include "game/support/RankingAccount.h"
#include "game/ui/UIGameWinController.h"

using game::DifficultyLevel;
using game::ModelControl;

class UIGameWinControllerTest : public game_testing::GameTest {};

TEST_F(UIGameWinControllerTest, NextLevelLoadsTheFollowingLevelAndAfterLevelFiveTheNextDifficulty) {
  // Levels count from 1 to 5 within a difficulty. Medium 3 leads to Medium 4, Easy 5 to Medium 1,
  // and Hard 5, the last of all, wraps round to Easy 1.
  const struct {
    DifficultyLevel difficulty;
    int level;
    DifficultyLevel nextDifficulty;
    int nextLevel;
  } cases[] = {{DifficultyLevel::Medium, 3, DifficultyLevel::Medium, 4},
               {DifficultyLevel::Easy, 5, DifficultyLevel::Medium, 1},
               {DifficultyLevel::Hard, 5, DifficultyLevel::Easy, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startMatch(c.difficulty, c.level);
    // Set after startMatch, so the check below sees whether going on to the next level changes it.
    ModelControl::score = 1700;
    game::PagePlayController::Instance()->UIGameWin->OnBtnNextLevel();
    EXPECT_EQ(ModelControl::difficultyLevel, c.nextDifficulty);
    EXPECT_EQ(ModelControl::LevelRun, c.nextLevel);
    EXPECT_EQ(ModelControl::NextScene, game::Scene::Play);
    ASSERT_TRUE(ModelControl::dataLevel);
    EXPECT_EQ(ModelControl::dataLevel->GetDifficulty(), c.nextDifficulty);
    EXPECT_EQ(ModelControl::dataLevel->GetLevelRun(), c.nextLevel);
    EXPECT_EQ(ModelControl::score, 1700.0f) << "the run total carries on";
  }
}

TEST_F(UIGameWinControllerTest, OnlineNextLevelHandsTheFollowingLevelToTheAccountThatRanksIt) {
  startMatch(DifficultyLevel::Easy, 5);
  game_testing::RankingAccount account;
  runtime().setGameServices(&account);
  game::PagePlayController::Instance()->UIGameWin->OnBtnNextLevel();
  // Detached before the local account is destroyed, since the runtime was given its address.
  runtime().setGameServices(nullptr);
  EXPECT_EQ(account.handed, std::vector<std::string>{"Medium 1"});
}

TEST_F(UIGameWinControllerTest, WithTheMusicOffTheWinScreenIsSilent) {
  startMatch(DifficultyLevel::Easy, 3);
  ModelControl::PlayMusic = false;
  game::PagePlayController::Instance()->UIGameWin->Setupdata(100);
  EXPECT_EQ(countEvents("sound", "male_drunk3"), 0);
}

// Its sting goes with the effects, not the music.
TEST_F(UIGameWinControllerTest, TheWinScreenOpensWithItsStingWhileTheEffectsAreOn) {
  for (const bool effects : {true, false}) {
    startMatch(DifficultyLevel::Easy, 3);
    // The music is off in both passes, so the effects flag alone decides whether the sting sounds.
    ModelControl::PlayMusic = false;
    ModelControl::PlaySoundEff = effects;
    // Drops what starting the match and the pass before recorded, leaving only the sounds of
    // Setupdata.
    events.clear();
    game::PagePlayController::Instance()->UIGameWin->Setupdata(100);
    EXPECT_EQ(countEvents("sound", "sting_win"), effects ? 1 : 0);
  }
}

TEST_F(UIGameWinControllerTest, ATapOnTheShownNextLevelButtonStartsTheNextMatch) {
  startMatch(DifficultyLevel::Easy, 1);
  game::PagePlayController& match = *game::PagePlayController::Instance();
  match.StopTimeRuning();
  // The clock is stopped and the result stored before EndGame, which is given the same result.
  ModelControl::gameFinish = game::GameFinish::Victory;
  match.EndGame(game::GameFinish::Victory);
  stepFrames(1);
  // Here y is 340, in the lower part of the screen.
  const engine::Vec2 button{540, 960 - 620};  // its centre, in pixels from the bottom left
  // Down and up need a step each, so that the button sees a press before the lift that clicks it.
  stepWithInput([&](engine::Input& input) { input.pointerDown(button); });
  stepWithInput([&](engine::Input& input) { input.pointerUp(button); });
  stepFrames(1);
  EXPECT_EQ(countEvents("match", "start Easy 2"), 1);
}
