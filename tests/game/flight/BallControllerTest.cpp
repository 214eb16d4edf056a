/*
 * Throws single balls in a running play scene and checks the launch arithmetic, the moment of
 * landing, the choice between sinking and bouncing, and the fade. The turn is set before a launch,
 * because it picks both the arc and the rule applied at the landing. Landings, rebounds and the
 * opponent's throws are read from the trace and the log, whose counts grow as a test goes on, so
 * they are compared with an earlier count or a known total. Expected frame numbers rest on 60
 * frames a second.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Log.h"
#include "game/flight/ThrowTest.h"
#include "game/model/ModelControl.h"

using engine::Vec3;
using game::BallController;
using game::ControlArrow;
using game::DifficultyLevel;
using game::ModelControl;
using game::TurnType;

class BallControllerTest : public game_testing::ThrowTest {
 protected:
  void SetUp() override { startMatch(DifficultyLevel::Easy, 1); }

  int nays() const { return static_cast<int>(std::count(logLines().begin(), logLines().end(), "nay")); }
  int landings() const { return countEvents("sound", "nem_bong"); }

  // Launches a fresh ball on `turn` and steps to the frame of its landing.
  BallController& flyAndLand(TurnType turn, Vec3 from, Vec3 target, float endScale) {
    match().ChangeTurn(turn);
    BallController& ball = newBall(from);
    ball.Lauch(target, endScale);
    // Counted once the ball is launched, so landings of earlier balls do not end the wait. The
    // limit of 3.0 s is 180 frames.
    const int before = landings();
    EXPECT_TRUE(stepUntil([&] { return landings() > before; }, 3.0));
    return ball;
  }
};

TEST_F(BallControllerTest, TheWorkedExampleLaunchesAtTheComputedVelocityAndLandsOnThe42ndFrameStep) {
  match().ChangeTurn(TurnType::Player);
  BallController& ball = newBall({0, -4, -3});
  const BallController::LauchData launch = ball.CallculatorLaucherVelocity({1, 3, -1});
  EXPECT_FLOAT_EQ(ball.h, 9);
  // With h 9 and gravity 70 the ball rises from y -4 to 5 in sqrt(18 / 70) = 0.50709 s, then falls
  // 2 to the target in sqrt(4 / 70) = 0.23905 s.
  EXPECT_NEAR(launch.timeToTagert, 0.50709f + 0.23905f, 2e-5);
  // The landing is decided at 0.9375 of the player's flight: 0.74614 * 0.9375 = 0.69950 s.
  EXPECT_NEAR(ball.TimeCount, 0.69950f, 2e-5);
  // Sideways and in depth the speed is distance over flight time, 1 / 0.74614 and 2 / 0.74614;
  // upwards it is sqrt(2 * 70 * 9), just enough to rise by h.
  EXPECT_NEAR(launch.InitialVelocity.x, 1.34023f, 2e-5);
  EXPECT_NEAR(launch.InitialVelocity.y, 35.49648f, 2e-5);
  EXPECT_NEAR(launch.InitialVelocity.z, 2.68047f, 2e-5);

  ball.Lauch({1, 3, -1}, 0.2f);
  EXPECT_EQ(ball.velocity, launch.InitialVelocity);
  EXPECT_EQ(ball.rigid->velocity, launch.InitialVelocity);
  EXPECT_TRUE(ball.rigid->useGravity);
  EXPECT_EQ(runtime().physics().gravity, (Vec3{0, -70, 0}));
  // 0.69950 s is 41.97 frames, so the count is not yet full after 41 frames and is after 42.
  stepFrames(41);
  EXPECT_EQ(landings(), 0);
  stepFrames(1);
  EXPECT_EQ(landings(), 1);
}

TEST_F(BallControllerTest, TheOpponentsFlightIsDecidedLaterInItsArc) {
  match().ChangeTurn(TurnType::Enemy);
  BallController& ball = newBall({0, 6.6f, -1});
  const BallController::LauchData launch = ball.CallculatorLaucherVelocity({1, -5, -1});
  EXPECT_FLOAT_EQ(ball.h, 4);  // |t.y + 1| from the opponent's side
  EXPECT_FLOAT_EQ(ball.TimeCount, launch.timeToTagert * 0.9875f);
  EXPECT_FLOAT_EQ(BallController::GetTimeCount(TurnType::Player), 0.9375f);
  EXPECT_FLOAT_EQ(BallController::GetTimeCount(TurnType::Enemy), 0.9875f);
}

// The launch from x - 1 makes the flight time 1 / v.x, so the depth flown
// to is the start depth plus v.z / v.x.
TEST_F(BallControllerTest, APlayersHighTargetFliesAtTheOpponentsDepthAndEveryOtherKeepsItsOwn) {
  // 0.51 and 0.5 stand on either side of the limit: a player's target must lie above 0.5 to have
  // its depth changed from -5 to -1.
  const struct {
    TurnType turn;
    float targetY;
    float expectedZ;
  } cases[] = {{TurnType::Player, 3, -1},  {TurnType::Player, 0.51f, -1}, {TurnType::Player, 0.5f, -5},
               {TurnType::Player, -2, -5}, {TurnType::Enemy, 3, -5},      {TurnType::Enemy, -5, -5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.targetY);
    match().ChangeTurn(c.turn);
    const Vec3 from{0, c.turn == TurnType::Player ? -4.0f : 6.6f, -3};
    BallController& ball = newBall(from);
    ball.Lauch({1, c.targetY, -5}, 0.2f);
    // From depth -3, a ratio of 2 gives -1 and a ratio of -2 gives -5.
    EXPECT_NEAR(from.z + ball.velocity.z / ball.velocity.x, c.expectedZ, 1e-4);
  }
}

TEST_F(BallControllerTest, ThePlayersBallStopsShrinkingBelowTheFloorAndTheOpponentsGrowsTowardsItsEndScale) {
  const Vec3 cup = racks().listNumberSet[0];
  // The end scale asked for, 0.15, lies under the floor of 0.2, so the ball must land between the
  // two and not reach it.
  BallController& players = flyAndLand(TurnType::Player, {0, -1.6f, -3}, cup, 0.15f);
  const float playersScale = players.object().localScale().x;
  EXPECT_LT(playersScale, 0.2f);
  EXPECT_GT(playersScale, 0.15f);
  EXPECT_EQ(players.object().localScale().z, 1.0f) << "depth scale untouched";

  BallController& opponents = newBall({0, 6.6f, -1});
  opponents.object().setLocalScale({0.2f, 0.2f, 0});
  match().ChangeTurn(TurnType::Enemy);
  opponents.Lauch(enemy().ListPointFalse[0], 0.28f);
  float previous = 0.2f;
  // The player's ball has landed once already, so the opponent's landing brings the count to 2.
  while (landings() < 2) {
    stepFrames(1);
    const float scale = opponents.object().localScale().x;
    EXPECT_GE(scale, previous);
    previous = scale;
  }
  EXPECT_NEAR(previous, 0.28f, 0.005f);
}

// Sinks keep the ball's fall and fade fast; rebounds log "nay", fly off
// with the launch velocity and fade slowly. What CatchBall was given shows
// in what follows: the named cup goes, or the opponent throws.
TEST_F(BallControllerTest, EachTurnAndControlSinksOrBouncesByItsOwnRule) {
  enum class Aim { Cup1, Cup1Taken, NoCup };
  const struct {
    const char* name;
    TurnType turn;
    ControlArrow control;
    // Bars go by this index: 1 sinks in cup 1, while 100 names no cup and bounces though the ball
    // comes down over one. Swipes go by the place, as the 0 here does not keep cup 1 from being
    // hit.
    int indexTarget;
    Aim aim;
    bool sinks;
    bool cup1Goes;
    game::EnemyThrowingState opponentChose = game::EnemyThrowingState::Hit;
  } cases[] = {
      {"swipe at a standing cup", TurnType::Player, ControlArrow::Nomarl, 0, Aim::Cup1, true, true},
      {"swipe at no cup", TurnType::Player, ControlArrow::Nomarl, 0, Aim::NoCup, false, false},
      {"swipe at a cup already taken", TurnType::Player, ControlArrow::Nomarl, 0, Aim::Cup1Taken, false, false},
      {"bars at a standing cup", TurnType::Player, ControlArrow::ProcessBar, 1, Aim::Cup1, true, true},
      {"bars with no cup, over a cup", TurnType::Player, ControlArrow::ProcessBar, 100, Aim::Cup1, false, false},
      {"opponent's chosen cup stands", TurnType::Enemy, ControlArrow::Nomarl, 0, Aim::NoCup, true, false},
      {"opponent's chosen cup is gone", TurnType::Enemy, ControlArrow::Nomarl, 0, Aim::Cup1Taken, false, false},
      {"opponent's miss, his last cup standing", TurnType::Enemy, ControlArrow::Nomarl, 0, Aim::NoCup, false, false,
       game::EnemyThrowingState::False},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startMatch(DifficultyLevel::Easy, 1);
    player().aimControl = c.control;
    player().indexTarget = c.indexTarget;
    // The opponent's result follows from this choice and from whether cup IndextHit still stands.
    // His three rows fly to the same point and still end differently.
    enemy().throwingState = c.opponentChose;
    enemy().IndextHit = 1;
    if (c.aim == Aim::Cup1Taken) {
      // Cup 1 is marked as taken in both lists, so the mark holds whichever side throws in the
      // row.
      racks().AddListPlayerCompleted(1);
      racks().AddListCompleted(1);
    }
    const Vec3 target = c.turn == TurnType::Enemy ? enemy().ListPointFinish[1]
                        : c.aim == Aim::NoCup     ? racks().listRandomPoint[0]
                                                  : racks().listNumberSet[1];
    const Vec3 from = c.turn == TurnType::Enemy ? Vec3{0, 6.6f, -1} : Vec3{0, -1.6f, -3};
    const int naysBefore = nays();
    const auto opponentThrows = [this] { return std::count(logLines().begin(), logLines().end(), "Enemy throw"); };
    const auto throwsBefore = opponentThrows();
    BallController& ball = flyAndLand(c.turn, from, target, 0.2f);
    EXPECT_EQ(nays() - naysBefore, c.sinks ? 0 : 1);
    EXPECT_EQ(ball.rigid->velocity == ball.velocity, !c.sinks) << "a rebound flies off at the launch velocity";
    const bool opponentThrowsNext = c.turn == TurnType::Player && !c.cup1Goes;
    // One new throw line is due wherever cup 1 stays, in the opponent's own rows too. There the
    // turn remains his; after a player's miss it passes to him.
    EXPECT_EQ(opponentThrows() - throwsBefore, c.cup1Goes ? 0 : 1);
    stepSeconds(0.5);
    // Marking a cup in the lists leaves its object showing, so in the rows with a taken cup it
    // must still be active.
    EXPECT_EQ(!enemyCup(1).activeSelf(), c.cup1Goes);
    EXPECT_EQ(match().GetTurn(), opponentThrowsNext ? TurnType::Enemy : c.turn);
  }
}

TEST_F(BallControllerTest, TheFadeShowsThreeAlphasAWaitApartThenTheBallIsGone) {
  const struct {
    const char* name;
    Vec3 target;
    // A frame lasts about 0.0167 s, so a wait of 0.005 s ends with the next frame and one of 0.02
    // s needs a second.
    int framesPerWait;
  } cases[] = {{"sink: 0.005 s waits, one frame each", racks().listNumberSet[0], 1},
               {"rebound: 0.02 s waits, two frames each", racks().listRandomPoint[0], 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startMatch(DifficultyLevel::Easy, 1);
    // Held as a Ref, which turns false when the ball is destroyed, so it can still be asked
    // afterwards.
    engine::Ref<BallController> ball = flyAndLand(TurnType::Player, {0, -1.6f, -3}, c.target, 0.2f);
    // Each step takes 0.3 off. The sunk ball is gone after 3 frames, the rebounding one after 6.
    for (float alpha : {1.0f, 0.7f, 0.4f}) {
      for (int frame = 0; frame < c.framesPerWait; ++frame) {
        ASSERT_TRUE(ball);
        EXPECT_NEAR(ball->Renderer->color.a, alpha, 1e-5);
        stepFrames(1);
      }
    }
    EXPECT_FALSE(ball) << "hidden and destroyed at the fourth step";
  }
}
