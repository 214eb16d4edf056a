/*
 * Runs a match by game time to check its clock, its loss on time-out, what set-up shows, and the
 * turn and cover switches. The tests read the on-screen texts through the current controller, the
 * result from the static ModelControl, and the number of match ends from the recorded events.
 * Values that set-up reads, such as the carried score, have to be put in place before the match
 * starts.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"

using game::DifficultyLevel;
using game::GameFinish;
using game::ModelControl;
using game::PagePlayController;

class PagePlayControllerTest : public game_testing::GameTest {
 protected:
  PagePlayController& match() { return *PagePlayController::Instance(); }
  std::string clock() { return match().timeRun->text(); }
};

TEST_F(PagePlayControllerTest, TheClockReads500AtSetUpAnd499AfterOneSecondAndStandsStillWhileTimeIsStopped) {
  startMatch(DifficultyLevel::Easy, 1);
  EXPECT_EQ(clock(), "500");
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::RunEnless);
  stepSeconds(1.0);
  EXPECT_EQ(clock(), "499");
  // A time scale of 0 freezes the countdown although frames are still stepped. After it is set
  // back to 1, the next second gives 498, so the five stopped seconds are not made up.
  runtime().time().timeScale = 0;
  stepSeconds(5.0);
  EXPECT_EQ(clock(), "499");
  runtime().time().timeScale = 1;
  stepSeconds(1.0);
  EXPECT_EQ(clock(), "498");
}

TEST_F(PagePlayControllerTest, AtZeroTheMatchIsLostOnceAndTheClockStops) {
  startMatch(DifficultyLevel::Easy, 1);
  // Stopping half a second after a tick keeps the checks clear of the tick itself: 499 ticks have
  // passed and the clock reads 1. The next second takes in the last tick.
  stepSeconds(499.5);
  EXPECT_EQ(clock(), "1");
  EXPECT_EQ(countEvents("match", "end Lose"), 0);
  stepSeconds(1.0);
  EXPECT_EQ(clock(), "0");
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::Lose);
  EXPECT_EQ(countEvents("match", "end Lose"), 1);
  stepSeconds(10.0);
  EXPECT_EQ(clock(), "0");
  EXPECT_EQ(countEvents("match", "end Lose"), 1);
}

TEST_F(PagePlayControllerTest, AStoppedClockNeitherTicksNorTimesOut) {
  startMatch(DifficultyLevel::Easy, 1);
  // Two full ticks have passed, which leaves 498. The 600 seconds below are longer than that, so a
  // clock still running would reach zero.
  stepSeconds(2.5);
  match().StopTimeRuning();
  ModelControl::gameFinish = GameFinish::Victory;
  stepSeconds(600.0);
  EXPECT_EQ(clock(), "498");
  EXPECT_EQ(match().timeRunCurrent, 498);
  EXPECT_EQ(countEvents("match", "end Lose"), 0);
}

TEST_F(PagePlayControllerTest, SetUpShowsTheOpponentAndResetsTheRunTotalOnlyAtLevelOne) {
  // Level 1 drops the carried 1700, while later levels keep theirs. The last row also fixes the
  // format: a half is shown as 2712.5, but a whole total has no decimals.
  const struct {
    int level;
    float carried;
    const char* shown;
    float kept;
    const char* opponent;
  } cases[] = {
      {1, 1700, "0", 0, "Bartley"}, {3, 1700, "1700", 1700, "Osgood"}, {4, 2712.5f, "2712.5", 2712.5f, "Nadia V"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ModelControl::score = c.carried;
    startMatch(DifficultyLevel::Medium, c.level);
    EXPECT_EQ(match().Score->text(), c.shown);
    EXPECT_EQ(ModelControl::score, c.kept);
    EXPECT_EQ(match().level->text(), c.opponent);
    EXPECT_EQ(match().RoundScore, 0.0f);
    EXPECT_EQ(match().GetTurn(), game::TurnType::Player);
    EXPECT_EQ(ModelControl::BonusItem, game::ItemsType::None);
  }
}

TEST_F(PagePlayControllerTest, TheTurnAndTheCoverChangeOnlyWhatTheyName) {
  startMatch(DifficultyLevel::Easy, 1);
  match().ChangeTurn(game::TurnType::Enemy);
  EXPECT_EQ(match().GetTurn(), game::TurnType::Enemy);
  EXPECT_FALSE(match().Cover->activeSelf());
  match().OnShowScreenCover();
  EXPECT_TRUE(match().Cover->activeSelf());
  // The caption's event is looked for after one more frame has run.
  stepFrames(1);
  // The dark screen says why it is dark.
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const game_testing::TraceEvent& event) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the caption's wording is left open.
    return event.kind == "ui" && event.detail.rfind("show CoverCaption ", 0) == 0;
  }));
  match().OnHoldCover();
  EXPECT_FALSE(match().Cover->activeSelf());
  EXPECT_EQ(match().GetTurn(), game::TurnType::Enemy);
}

TEST_F(PagePlayControllerTest, AfterASceneChangeInstanceIsTheNewMatchsController) {
  startMatch(DifficultyLevel::Easy, 1);
  PagePlayController* first = PagePlayController::Instance();
  ASSERT_NE(first, nullptr);
  // Three seconds of play bring the old clock to 497, so a reading of 500 later can only come from
  // a new match.
  stepSeconds(3.0);
  runtime().scenes().loadScene(0);
  // The new scene's controller is fetched after a frame has run. From here on `first` may point to
  // a destroyed object and must not be used.
  stepFrames(1);
  PagePlayController* second = PagePlayController::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isActive());
  stepFrames(1);
  EXPECT_EQ(second->timeRun->text(), "500") << "a fresh match, not the old one";
}
