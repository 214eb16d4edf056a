/*
 * Ends matches with chosen totals, bests and seconds left, then checks the score kept, the score
 * submitted, the labels shown and the achievements unlocked. Most tests stop the clock and call
 * EndGame themselves; the time-out test lets the clock run out instead. What goes to the services
 * and the sound is read from recorded events, which the looping tests clear before each match so
 * that a count covers that match alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/AudioClip.h"
#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/services/GPGSIds.h"
#include "game/support/GameTest.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"

using game::GameFinish;
using game::ModelControl;

class EndGameTest : public game_testing::GameTest {
 protected:
  game::PagePlayController& match() { return *game::PagePlayController::Instance(); }
  game::UIGameWinController& win() { return *match().UIGameWin; }
  game::UIGameLoseController& lose() { return *match().UIGameLose; }

  // A match at level 2 (which keeps the run total) decided with these values.
  void endMatch(GameFinish state, float total, float highScore, float roundScore, int secondsLeft) {
    startMatch(game::DifficultyLevel::Easy, 2);
    ModelControl::score = total;
    ModelControl::SetHighScore(highScore);
    match().RoundScore = roundScore;
    match().timeRunCurrent = secondsLeft;
    // With the clock stopped, the seconds set above stay as they are and no time-out can end the
    // match a second time.
    match().StopTimeRuning();
    ModelControl::gameFinish = state;
    match().EndGame(state);
  }
  int submitted(const std::string& score) {
    return countEvents("service", "AddScoreToLeaderboard cuptoss_leader_board " + score);
  }
};

TEST_F(EndGameTest, AWinBanksThePointsSubmitsTheBestBeforeTheBonusThenCountsThemAgainWithTheSecondsLeft) {
  // 1000 + 700 = 1700 beats the best of 1500 and is submitted. The round's points are then added
  // again with the seconds left: 1700 + 700 + 312 = 2712, the new total and best.
  endMatch(GameFinish::Victory, 1000, 1500, 700, 312);
  EXPECT_EQ(submitted("1700"), 1);
  EXPECT_EQ(ModelControl::score, 2712.0f);
  EXPECT_EQ(ModelControl::GetHighScore(), 2712.0f);
  EXPECT_TRUE(win().object().activeSelf());
  EXPECT_FALSE(lose().object().activeSelf());
  EXPECT_EQ(win().Score->text(), "2712");

  // Level 2: its picture alone, its background and, once the sting is over, its voice line.
  for (int k = 0; k < win().Content->childCount(); ++k) EXPECT_EQ(win().Content->child(k)->activeSelf(), k == 1) << k;
  EXPECT_EQ(win().Background->sprite,
            runtime().resources().load<engine::Sprite>("BackgroundGameWin/WL_Screen_Background_Level_2"));
  EXPECT_EQ(countEvents("sound", "sting_win"), 1);
  // The voice line waits for the whole length of the sting, so it is looked for 0.1 s before the
  // clip's end and again 0.1 s after it.
  const float sting = runtime().resources().load<engine::AudioClip>("Sounds/sting_win")->length;
  stepSeconds(sting - 0.1);
  EXPECT_EQ(countEvents("sound", "male_drunk2"), 0);
  stepSeconds(0.2);
  EXPECT_EQ(countEvents("sound", "male_drunk2"), 1);
}

TEST_F(EndGameTest, TheSubmittedHighScoreIsTheOneBeforeTheWinBonusCutToAWholeNumber) {
  const float kHuge = std::numeric_limits<float>::max();  // the largest a preference holds
  const struct {
    GameFinish state;
    float total, highScore, roundScore;
    const char* submitted;
    const char* shown;
  } cases[] = {
      {GameFinish::Victory, 1000, 1500, 300, "1500", "1850"},  // the bonus alone sets the best
      {GameFinish::Victory, 100, 5000, 200, "5000", "5000"},   // below the best: the best is shown
      {GameFinish::Lose, 0, 1234.75f, 0, "1234", "1234.75"},
      {GameFinish::Lose, 0, kHuge, 0, "9223372036854775807", "3.402823e+38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.submitted);
    events.clear();
    endMatch(c.state, c.total, c.highScore, c.roundScore, 250);
    EXPECT_EQ(submitted(c.submitted), 1);
    const auto& shownLabel = c.state == GameFinish::Victory ? win().Score : lose().HighScore;
    EXPECT_EQ(shownLabel->text(), c.shown);
  }
}

TEST_F(EndGameTest, ALossByTimeOutKeepsTheTotalAndShowsTheLoseScreenOverTheCover) {
  startMatch(game::DifficultyLevel::Easy, 1);
  ModelControl::SetHighScore(900);
  match().Cover->setActive(true);
  // No ball is thrown, so the clock alone brings the loss.
  stepSeconds(500.5);
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::Lose);
  EXPECT_EQ(ModelControl::score, 0.0f);
  // A loss submits the best as well, here unchanged because the total is 0.
  EXPECT_EQ(submitted("900"), 1);
  EXPECT_TRUE(lose().object().activeSelf());
  EXPECT_FALSE(win().object().activeSelf());
  EXPECT_EQ(lose().Score->text(), "0");
  EXPECT_EQ(lose().HighScore->text(), "900");
  // The test raised the cover itself, so finding it down shows that ending the match lowered it.
  EXPECT_FALSE(match().Cover->activeSelf());
  EXPECT_EQ(countEvents("service", "ShowAdmobFull"), 0);
}

TEST_F(EndGameTest, AWinUnlocksTheFirstWinAndAWinAtLevelFiveItsOwnToo) {
  for (const int level : {2, 5}) {
    SCOPED_TRACE(level);
    events.clear();
    startMatch(game::DifficultyLevel::Medium, level);
    match().StopTimeRuning();
    ModelControl::gameFinish = GameFinish::Victory;
    match().EndGame(GameFinish::Victory);
    EXPECT_EQ(countEvents("service", "UnlockAchievement " + game::GPGSIds::achievement_first_win), 1);
    EXPECT_EQ(countEvents("service", "UnlockAchievement " + game::GPGSIds::achievement_level_5_win),
              level == 5 ? 1 : 0);
  }
  // The account keeps them: both unlocked.
  runtime().localGameServices().showAchievements();
  // Showing the achievements writes them to the log. The first win was reported in both matches
  // and still counts once, which leaves two unlocked lines and not three.
  EXPECT_EQ(std::count_if(logLines().begin(), logLines().end(),
                          [](const std::string& line) { return line.find("Unlocked") != std::string::npos; }),
            2);
}
