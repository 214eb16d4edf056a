/*
 * Follows the player's turn from set-up to throw, drink and knockout. A set-up picks the control
 * from the stored mode and the drift from the number of drinks, waiting adds a second drift, and a
 * swipe throw shifts its target by their sum. Drinks fill the gauge until the player is knocked
 * out, which ends the match. Many checks step to just before and just after the moment something
 * is due, so the step lengths within a test add up and cannot be changed one at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/AudioPlayer.h"
#include "game/flight/BallController.h"
#include "game/player/ArrowControl.h"
#include "game/player/PlayerSideTest.h"
#include "game/sound/SoundsController.h"

using game::ControlArrow;
using game::DifficultyLevel;
using game::GameFinish;
using game::ModelControl;

class PlayerControllerTest : public game_testing::PlayerSideTest {
 protected:
  // A fresh throw set-up after `drinks` drinks, as the drinking gives it.
  void setUpAfter(int drinks) {
    player().numberBeerDrink = drinks;
    player().SetUpDataShowHandleControl();
  }
  // Starts the match itself because startMatchIn takes no seed. Hard is chosen because its waiting
  // drift begins soonest, after 5 s.
  void startSwipeMatch(std::uint64_t seed) {
    engine::RuntimeConfig settings = config();
    settings.seed = seed;
    ModelControl::difficultyLevel = DifficultyLevel::Hard;
    ModelControl::LevelRun = 1;
    start({{"Play",
            [](engine::World& world) {
              ModelControl::LoadDataLevel();
              ModelControl::SetControlMode(kSwipe);
              game::buildPlayScene(world);
            }}},
          settings);
    stepFrames(1);
  }
  bool musicPlays() { return game::SoundsController::Instance()->Music->isPlaying(); }
};

TEST_F(PlayerControllerTest, TheStoredModeChoosesTheAimingControlAtEachSetUp) {
  // The value 2 alone selects the bars; 0 and values out of range fall back to the swipe arrow.
  const struct {
    int stored;
    ControlArrow control;
  } cases[] = {{0, ControlArrow::Nomarl},
               {1, ControlArrow::Nomarl},
               {2, ControlArrow::ProcessBar},
               {7, ControlArrow::Nomarl},
               {-2, ControlArrow::Nomarl}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    startMatchIn(c.stored, DifficultyLevel::Easy, 1);
    EXPECT_EQ(ModelControl::controlArrow, c.control);
    const bool bars = c.control == ControlArrow::ProcessBar;
    EXPECT_EQ(player().controlGame->isActive(), bars);
    EXPECT_EQ(player().ArrowControl->isActive(), !bars);
    EXPECT_TRUE(player().isActive());
    EXPECT_EQ(player().skeletonAnim->animationName(), "Holding");
    // The pointer is used in the next lines, so a missing ball has to end the test here.
    ASSERT_TRUE(player().ballController);
    EXPECT_EQ(player().ballController->object().tag(), "BallPlayer");
    EXPECT_FALSE(player().ballController->object().activeSelf());
  }
}

TEST_F(PlayerControllerTest, DrinksSetTheDriftOfEachMode) {
  // The drift rises at 2, 6 and 9 drinks and then stays level. The comparison is exact, and
  // 0.089999996f is the float just below 0.09f.
  const struct {
    int drinks;
    float bars, swipe;
  } cases[] = {{1, 0, 0},
               {2, 0.03f, 0.4f},
               {3, 0.03f, 0.4f},
               {4, 0.03f, 0.4f},
               {5, 0.03f, 0.4f},
               {6, 0.06f, 0.8f},
               {8, 0.06f, 0.8f},
               {9, 0.089999996f, 1.2f},
               {11, 0.089999996f, 1.2f},
               {12, 0.089999996f, 1.2f},
               {20, 0.089999996f, 1.2f}};
  for (int mode : {kAimBars, kSwipe}) {
    startMatchIn(mode, DifficultyLevel::Easy, 5);
    for (const auto& c : cases) {
      SCOPED_TRACE("mode " + std::to_string(mode) + ", drinks " + std::to_string(c.drinks));
      // An impossible value beforehand shows that the set-up really writes the drift, also when
      // the result is 0 after one drink.
      player().deflectedByBeer = -1;
      setUpAfter(c.drinks);
      EXPECT_EQ(player().deflectedByBeer, mode == kAimBars ? c.bars : c.swipe);
    }
  }
}

TEST_F(PlayerControllerTest, SoberTheSetUpKeepsTheDriftAndWaitingAddsNone) {
  startMatchIn(kAimBars, DifficultyLevel::Hard, 1);
  player().deflectedByBeer = 0.06f;
  // With no drinks the set-up does not touch the stored drift, whereas one drink would reset it to
  // 0.
  setUpAfter(0);
  stepSeconds(60);
  EXPECT_EQ(player().deflectedByBeer, 0.06f);
  EXPECT_EQ(player().deflected, 0);
}

TEST_F(PlayerControllerTest, WaitingDriftsInThreeStagesFromTheDifficultysStart) {
  const struct {
    DifficultyLevel difficulty;
    int from;
  } starts[] = {{DifficultyLevel::Easy, 15}, {DifficultyLevel::Medium, 10}, {DifficultyLevel::Hard, 5}};
  for (const auto& start : starts) {
    for (int mode : {kAimBars, kSwipe}) {
      SCOPED_TRACE("from " + std::to_string(start.from) + " s, mode " + std::to_string(mode));
      startMatchIn(mode, start.difficulty, 1);
      setUpAfter(1);
      // For Hard, which starts at 5 s, the checks fall at 4.5, 5.5, 20.5, 21.5, 31.5 and 61.5 s
      // after the set-up. The second stage therefore begins between 20.5 and 21.5 s, and the third
      // holds to the end.
      stepSeconds(start.from - 0.5);
      EXPECT_EQ(player().deflected, 0);
      stepSeconds(1);
      // The swipe drift may go to either side, so the sign is read from the first stage and the
      // later stages must keep it. On the bars the drift is positive.
      const float side = player().deflected < 0 ? -1.0f : 1.0f;
      const float stage1 = mode == kAimBars ? 0.03f : side * 1.0f;
      EXPECT_EQ(player().deflected, stage1);
      stepSeconds(20 - start.from);  // 20.5 s waited
      EXPECT_EQ(player().deflected, stage1);
      stepSeconds(1);
      EXPECT_EQ(player().deflected, mode == kAimBars ? 0.06f : side * 2.0f);
      stepSeconds(10);
      EXPECT_EQ(player().deflected, mode == kAimBars ? 0.1f : side * 3.0f);
      stepSeconds(30);
      EXPECT_EQ(player().deflected, mode == kAimBars ? 0.1f : side * 3.0f);
    }
  }
}

TEST_F(PlayerControllerTest, TheSwipeDriftsSideIsDrawnPerSetUpAndHoldsForTheTurn) {
  std::set<float> sides;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    startSwipeMatch(seed);
    setUpAfter(1);
    stepSeconds(5.5);
    const float side = player().deflected;
    sides.insert(side);
    stepSeconds(30);
    // At 35.5 s the third stage is three times the first, with the same sign. A side drawn again
    // during the turn would break this for some seed.
    EXPECT_EQ(player().deflected, 3 * side);
  }
  EXPECT_EQ(sides, (std::set<float>{-1.0f, 1.0f}));
}

TEST_F(PlayerControllerTest, OnlyTheSwipeThrowAddsBothDriftsToTheAim) {
  for (int mode : {kAimBars, kSwipe}) {
    SCOPED_TRACE(mode);
    startMatchIn(mode, DifficultyLevel::Easy, 1);
    player().deflectedByBeer = 0.4f;
    player().deflected = -1.0f;
    const engine::Vec3 end{0.5f, 4.8f, -3};
    game::BallController& ball = *player().ballController;
    // The two drifts add up to 0.4 - 1.0 = -0.6, so the swipe aims at x = -0.1 instead of 0.5. The
    // bars aim at 0.5, since their drifts have already acted on the arrows.
    const float shift = mode == kSwipe ? -0.6f : 0;
    // Worked out for z = -1 although the throw is given z = -3: the depth passed in does not
    // affect the launch.
    const engine::Vec3 expected = ball.CallculatorLaucherVelocity({end.x + shift, end.y, -1}).InitialVelocity;
    player().ThrowBall(end);
    EXPECT_EQ(player().skeletonAnim->animationName(), "Throwing");
    EXPECT_EQ(game::PagePlayController::Instance()->GetTurn(), game::TurnType::Player);
    EXPECT_EQ(ModelControl::BonusItem, game::ItemsType::None);
    // The ball appears between 0.2 and 0.3 s after the throw, and the player is hidden by 0.8 s.
    stepSeconds(0.2);
    EXPECT_TRUE(player().isActive());
    EXPECT_FALSE(ball.object().activeSelf());
    stepSeconds(0.1);
    EXPECT_TRUE(player().isActive()) << "the arm follows through after the ball";
    EXPECT_FALSE(player().ArrowControl->isActive());
    EXPECT_TRUE(ball.object().activeSelf());
    EXPECT_NEAR(ball.velocity.x, expected.x, 1e-4f);
    EXPECT_NEAR(ball.velocity.y, expected.y, 1e-4f);
    stepSeconds(0.5);
    EXPECT_FALSE(player().isActive());
  }
}

TEST_F(PlayerControllerTest, AThrowInADecidedMatchThrowsNothing) {
  for (GameFinish state : {GameFinish::Victory, GameFinish::Lose}) {
    SCOPED_TRACE(std::string(game::GameFinishName(state)));
    startMatchIn(kAimBars, DifficultyLevel::Easy, 1);
    // The state is set directly, so the throw is refused because of the state alone, without an
    // end-of-match sequence.
    ModelControl::gameFinish = state;
    player().ThrowBall({0, 4.8f, -1});
    stepSeconds(1);
    EXPECT_EQ(player().skeletonAnim->animationName(), "Holding");
    EXPECT_TRUE(player().isActive());
    EXPECT_FALSE(player().ballController->object().activeSelf());
  }
}

TEST_F(PlayerControllerTest, ADrinkSoundsAtHalfASecondAndFillsTheGaugeAndSetsUpAt125Seconds) {
  startMatchIn(kAimBars, DifficultyLevel::Easy, 3);  // 10 cups
  // Hidden first, to show that drinking brings the player back into view.
  player().object().setActive(false);
  player().PlayerDrink();
  EXPECT_TRUE(player().isActive());
  EXPECT_EQ(player().skeletonAnim->animationName(), "Drinking");
  EXPECT_EQ(player().numberBeerDrink, 1);
  stepSeconds(0.45);
  EXPECT_EQ(countEvents("sound", "drink"), 0);
  stepSeconds(0.1);
  EXPECT_EQ(countEvents("sound", "drink"), 1);
  stepSeconds(0.65);  // 1.2 s
  EXPECT_EQ(player().toxics, 0);
  EXPECT_EQ(player().ImgToxic->fillAmount, 0);
  stepSeconds(0.1);
  // One drink adds one part in the number of cups, here 1 / 10. The value jumps at once while the
  // picture fills gradually and reaches 0.1 within the next half second.
  EXPECT_FLOAT_EQ(player().toxics, 0.1f);
  EXPECT_EQ(player().skeletonAnim->animationName(), "Holding");
  EXPECT_EQ(bars().touch, 0);
  EXPECT_GT(player().ImgToxic->fillAmount, 0);
  EXPECT_LT(player().ImgToxic->fillAmount, 0.05f);
  stepSeconds(0.5);
  EXPECT_NEAR(player().ImgToxic->fillAmount, 0.1f, 1e-6f);
}

TEST_F(PlayerControllerTest, TheDrinkOfTheCupCountKnocksThePlayerOut) {
  const struct { int level, cups; } racks[] = {{1, 6}, {3, 10}, {5, 15}};
  for (const auto& rack : racks) {
    SCOPED_TRACE(rack.cups);
    startMatchIn(kAimBars, DifficultyLevel::Easy, rack.level);
    stepSeconds(0.5);  // the music has started
    // One drink fewer than there are cups leaves the match running: with 6 cups the gauge stands
    // at 5 / 6. Each drink gets 2.5 s, enough for its knockout test to pass before the next.
    for (int drink = 1; drink < rack.cups; ++drink) {
      player().PlayerDrink();
      stepSeconds(2.5);
    }
    EXPECT_EQ(ModelControl::gameFinish, GameFinish::RunEnless);
    EXPECT_LT(player().toxics, 1.0f);
    player().PlayerDrink();
    // The gauge is full well before the knockout is tested. That happens between 2.2 and 2.3 s
    // after the drink, and the end of the match is recorded within a further 0.3 s.
    stepSeconds(2.2);
    EXPECT_GE(player().toxics, 1.0f);
    EXPECT_EQ(ModelControl::gameFinish, GameFinish::RunEnless);
    EXPECT_TRUE(musicPlays());
    stepSeconds(0.1);
    EXPECT_EQ(ModelControl::gameFinish, GameFinish::Lose);
    EXPECT_FALSE(musicPlays());
    EXPECT_EQ(countEvents("service", "ShowAdmobFull"), 1);
    // Read once the match is lost, to show that the match clock stands still from then on.
    const int clock = game::PagePlayController::Instance()->timeRunCurrent;
    EXPECT_EQ(countEvents("match", "end Lose"), 0);
    stepSeconds(0.3);
    EXPECT_EQ(countEvents("match", "end Lose"), 1);
    stepSeconds(5);
    EXPECT_EQ(game::PagePlayController::Instance()->timeRunCurrent, clock);
    // The next rack counts its events from zero again.
    events.clear();
  }
}

TEST_F(PlayerControllerTest, AMatchThatEndedBeforeTheKnockoutTestEndsOnce) {
  startMatchIn(kAimBars, DifficultyLevel::Easy, 1);
  player().numberBeerDrink = 5;
  // Five of six cups drunk, so the next drink fills the gauge and its knockout test would end the
  // match.
  player().toxics = 5.0f / 6.0f;
  player().PlayerDrink();
  // After 1.5 s the drink is in the gauge but the knockout test is still to come. The match ends
  // in between, and the 2 s that follow cover the test.
  stepSeconds(1.5);
  ModelControl::gameFinish = GameFinish::Lose;  // the clock ran out
  game::PagePlayController::Instance()->EndGame(GameFinish::Lose);
  stepSeconds(2);
  EXPECT_EQ(countEvents("match", "end Lose"), 1);
}

TEST_F(PlayerControllerTest, SoberingUpUndoesADrinkAtOnceAndDoesNothingWithAnEmptyGauge) {
  startMatchIn(kAimBars, DifficultyLevel::Easy, 1);
  ModelControl::BonusItem = game::ItemsType::SoberUp;
  player().SoberUp();
  EXPECT_EQ(player().numberBeerDrink, 0);
  EXPECT_EQ(player().toxics, 0);
  // With nothing to undo the item is kept; it is used up only when a drink is taken back.
  EXPECT_EQ(ModelControl::BonusItem, game::ItemsType::SoberUp);

  ModelControl::BonusItem = game::ItemsType::None;
  player().PlayerDrink();
  // Long enough for the gauge picture to finish filling. The checks after SoberUp run without
  // another frame, so the picture has to drop at once.
  stepSeconds(2);
  ModelControl::BonusItem = game::ItemsType::SoberUp;
  player().SoberUp();
  EXPECT_EQ(player().numberBeerDrink, 0);
  EXPECT_NEAR(player().ImgToxic->fillAmount, 0, 1e-6f);
  EXPECT_NEAR(player().toxics, 0, 1e-6f);
  EXPECT_EQ(ModelControl::BonusItem, game::ItemsType::None);
}
