/*
 * Ends a match in defeat and then calls the lose screen's button handlers directly, without taps.
 * SetUp leaves a known score and level behind, and the cases read the outcome from the static
 * fields of ModelControl and from the recorded events. Replay, main menu, sharing, ranking and the
 * opening sound each have their checks.
 */
#include <gtest/gtest.h>

#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"
#include "game/support/RankingAccount.h"
#include "game/ui/UIGameLoseController.h"

using game::DifficultyLevel;
using game::GameFinish;
using game::ModelControl;

// A match of Medium 3 lost after it added 300 points to a run total of 1000.
class UIGameLoseControllerTest : public game_testing::GameTest {
 protected:
  void SetUp() override {
    startMatch(DifficultyLevel::Medium, 3);
    // Set after the match has started, so these are the figures the end of the match works with.
    ModelControl::score = 1000;
    match().RoundScore = 300;
    match().StopTimeRuning();
    // The result is given twice, here and as the argument of EndGame, and the two must agree.
    ModelControl::gameFinish = GameFinish::Lose;
    match().EndGame(GameFinish::Lose);
    stepFrames(1);
  }
  game::PagePlayController& match() { return *game::PagePlayController::Instance(); }
  game::UIGameLoseController& lose() { return *match().UIGameLose; }
};

TEST_F(UIGameLoseControllerTest, ReplayTakesTheMatchsPointsBackAndReloadsTheSameLevel) {
  EXPECT_EQ(lose().Score->text(), "1300");
  lose().OnBtnReplay();
  // The screen showed 1000 + 300 = 1300; replay takes the 300 off again, so a repeated match can't
  // count twice.
  EXPECT_EQ(ModelControl::score, 1000.0f);
  EXPECT_EQ(ModelControl::NextScene, game::Scene::Play);
  // Stops the case here if no level was set, as the next lines dereference it.
  ASSERT_TRUE(ModelControl::dataLevel);
  EXPECT_EQ(ModelControl::dataLevel->GetDifficulty(), DifficultyLevel::Medium);
  EXPECT_EQ(ModelControl::dataLevel->GetLevelRun(), 3);
}

TEST_F(UIGameLoseControllerTest, OnlineReplayHandsTheSameLevelToTheAccountThatRanksIt) {
  game_testing::RankingAccount account;
  runtime().setGameServices(&account);
  lose().OnBtnReplay();
  // The account is a local of this test, so the runtime must let go of its address before it goes
  // out of scope.
  runtime().setGameServices(nullptr);
  EXPECT_EQ(account.handed, std::vector<std::string>{"Medium 3"});
  EXPECT_EQ(ModelControl::score, 1000.0f);
}

TEST_F(UIGameLoseControllerTest, MainMenuGoesBackToLevelOneOfTheSameDifficulty) {
  lose().OnMainMenu();
  EXPECT_EQ(ModelControl::NextScene, game::Scene::MainMenu);
  EXPECT_EQ(ModelControl::LevelRun, 1);
  EXPECT_EQ(ModelControl::difficultyLevel, DifficultyLevel::Medium);
}

TEST_F(UIGameLoseControllerTest, ShareWaitsForTheDrawnFrameAndRankingNeedsTheNetwork) {
  lose().OnBtnSharing();
  // Nothing is shared within the call itself; the event comes with the next frame.
  EXPECT_EQ(countEvents("service", "TakeSSAndShare"), 0);
  stepFrames(1);
  EXPECT_EQ(countEvents("service", "TakeSSAndShare"), 1);

  for (const auto network : {engine::NetworkReachability::NotReachable, engine::NetworkReachability::ViaCarrier}) {
    // Each network state is counted by itself, without the events of the pass before.
    events.clear();
    runtime().application().setReachability(network);
    lose().OnBtnRanking();
    const int expected = network == engine::NetworkReachability::NotReachable ? 0 : 1;
    EXPECT_EQ(countEvents("service", "SignIn"), expected);
    EXPECT_EQ(countEvents("service", "ShowLeaderboardsUI"), expected);
  }
}

TEST_F(UIGameLoseControllerTest, TheLoseScreenOpensWithItsSting) {
  EXPECT_EQ(countEvents("sound", "sting_lose"), 1);
  EXPECT_EQ(countEvents("sound", "sting_win"), 0);
}
