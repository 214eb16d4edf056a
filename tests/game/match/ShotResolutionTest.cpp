/*
 * Follows a shot from its landing to the next throw, for both sides. The helpers launch a ball,
 * step the game to the landing sound and return that time, against which sounds, cup removals,
 * scores, drinks and camera steps are measured. Most tests then wait for one effect after another,
 * and each wait moves the game on, so effects must be awaited in the order they happen. Who throws
 * next is read from the match's turn and from whether the player holds a different ball than
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/flight/ThrowTest.h"
#include "game/model/ModelControl.h"

using engine::Vec3;
using game::DifficultyLevel;
using game::EnemyThrowingState;
using game::GameFinish;
using game::ItemsType;
using game::ModelControl;
using game::TurnType;

// Every throw here is a real flight on the play scene; times are measured
// from the landing sound.
class ShotResolutionTest : public game_testing::ThrowTest {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  // A millisecond is far less than a frame of about 16.7 ms, so an effect that comes one frame
  // early or late fails.
  static constexpr double kTolerance = 1e-3;

  int landings() const { return countEvents("sound", "nem_bong"); }

  // A match whose cups hide nothing, so no reveal changes the hand-over.
  void startMatchWithoutItems(DifficultyLevel difficulty, int level) {
    startMatch(difficulty, level);
    racks().listPointItems.clear();
  }

  // The player's swipe throw at one of the opponent's cups; returns the
  // landing time.
  double playerThrowsAt(int cup) { return playerThrowsAtPoint(racks().listNumberSet[static_cast<std::size_t>(cup)]); }
  double playerThrowsAtPoint(Vec3 point) {
    // Counted before the throw, so landings from earlier throws in the same test do not end the
    // wait.
    const int before = landings();
    player().ThrowBall(point);
    EXPECT_TRUE(stepUntil([&] { return landings() > before; }, 3.0));
    return now();
  }

  // The opponent's prepared ball, thrown with the outcome already chosen.
  double opponentThrows(EnemyThrowingState outcome, int cup) {
    // The outcome and the cup are set by hand in place of the opponent's own choice. They must be
    // in place before the ball lands, since the landing is judged by them and by the turn, not
    // just by where the ball came down.
    enemy().throwingState = outcome;
    enemy().IndextHit = cup;
    match().ChangeTurn(TurnType::Enemy);
    game::BallController& ball = *enemy().ballController;
    ball.object().setActive(true);
    // A hit flies to the point listed for the chosen cup. A miss goes to the first of the false
    // points, whatever cup was passed.
    ball.Lauch(outcome == EnemyThrowingState::Hit ? enemy().ListPointFinish[static_cast<std::size_t>(cup)]
                                                  : enemy().ListPointFalse[0],
               0.28f);
    // No frame has run since the launch, so the landing still lies ahead of this count.
    const int before = landings();
    EXPECT_TRUE(stepUntil([&] { return landings() > before; }, 3.0));
    return now();
  }

  // Steps until `happened` first holds and returns that game time.
  template <class Happened>
  std::optional<double> whenFirst(Happened happened, double seconds) {
    // A wait that runs out gives an empty optional, which the tests assert on before reading the
    // time.
    if (!stepUntil(happened, seconds)) return std::nullopt;
    return now();
  }

  // One zoom of the camera, counted in steps each way.
  struct Zoom {
    int inSteps = 0;
    int outSteps = 0;
    double inEnded = 0;
    double outStarted = 0;
  };
  // Compares the field of view frame by frame: smaller is a step in, larger a step out. An
  // unchanged value before the first step out is the wait before the zoom or the pause within it,
  // and is passed over; after a step out it means the camera rests again, and the loop ends. If
  // the time runs out first, the counts so far are returned. Two steps within one frame would
  // count as one.
  Zoom followZoom(double seconds) {
    Zoom zoom;
    float previous = camera().fieldOfView;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      stepFrames(1);
      const float fieldOfView = camera().fieldOfView;
      if (fieldOfView < previous) {
        ++zoom.inSteps;
        // Overwritten at each step in, so it ends up as the time of the last one.
        zoom.inEnded = now();
      } else if (fieldOfView > previous) {
        // The count is tested before it is raised, so just the first step out sets the time.
        if (zoom.outSteps++ == 0) zoom.outStarted = now();
      } else if (zoom.outSteps > 0) {
        break;
      }
      previous = fieldOfView;
    }
    return zoom;
  }
};

TEST_F(ShotResolutionTest, APlayersHitSoundsAt025RemovesTheCupAndScoresAt040AndZoomsAt175) {
  startMatch(DifficultyLevel::Easy, 1);
  // Read before the throw, as the zoom is recognised by a value below this one.
  const float restingFieldOfView = camera().fieldOfView;
  const double landed = playerThrowsAt(2);
  const std::optional<double> cupGone = whenFirst([&] { return !enemyCup(2).activeSelf(); }, 1.0);
  const std::optional<double> zoomed = whenFirst([&] { return camera().fieldOfView < restingFieldOfView; }, 2.0);

  ASSERT_TRUE(timeOfCupSound(landed));
  EXPECT_NEAR(*timeOfCupSound(landed) - landed, 0.25, kTolerance);
  ASSERT_TRUE(cupGone);
  EXPECT_NEAR(*cupGone - landed, 0.40, kTolerance);
  // The first award of 100 is counted up in 20 steps of 5 from zero, so the first text is 5.
  ASSERT_TRUE(timeOf("label", "Score 5", landed));
  EXPECT_NEAR(*timeOf("label", "Score 5", landed) - landed, 0.40, kTolerance) << "the count-up's first step";
  EXPECT_EQ(match().RoundScore, 100.0f);
  EXPECT_EQ(racks().listPlayerCompleted, std::vector<int>{2});
  ASSERT_TRUE(zoomed);
  EXPECT_NEAR(*zoomed - landed, 1.75 + kFrame, kTolerance) << "the zoom starts at 1.75 s; its first step a frame on";
  EXPECT_EQ(ModelControl::AccumulatePoints, 1);
}

TEST_F(ShotResolutionTest, AnOpponentsHitSoundsAt025RemovesThePlayersCupAt05AndThePlayerDrinksFrom10) {
  startMatch(DifficultyLevel::Easy, 1);
  const double landed = opponentThrows(EnemyThrowingState::Hit, 3);
  // The cup is listed as lost in the landing frame, although its object stays visible for another
  // half second.
  EXPECT_EQ(racks().listEnemyCompleted, std::vector<int>{3}) << "at once";
  const std::optional<double> cupGone = whenFirst([&] { return !playerCup(3).activeSelf(); }, 1.0);
  // This wait begins when the cup vanishes at 0.5 s, so its limit of one second reaches to 1.5 s
  // after the landing.
  const std::optional<double> drinks = whenFirst([&] { return player().numberBeerDrink == 1; }, 1.0);

  ASSERT_TRUE(timeOfCupSound(landed));
  EXPECT_NEAR(*timeOfCupSound(landed) - landed, 0.25, kTolerance);
  ASSERT_TRUE(cupGone);
  EXPECT_NEAR(*cupGone - landed, 0.5, kTolerance);
  ASSERT_TRUE(drinks);
  EXPECT_NEAR(*drinks - landed, 1.0, kTolerance);
  EXPECT_EQ(player().skeletonAnim->animationName(), "Drinking");
}

TEST_F(ShotResolutionTest, AnOpponentsMissOrHitOnALostCupGivesThePlayerTheNextThrowAtOnceWithoutADrink) {
  for (EnemyThrowingState outcome : {EnemyThrowingState::False, EnemyThrowingState::Hit}) {
    startMatch(DifficultyLevel::Easy, 1);
    // With cup 4 already lost, the throw marked as a hit finds nothing to take and must end like
    // the miss.
    racks().AddListCompleted(4);
    const engine::SceneObject* previousBall = player().ballController.object();
    opponentThrows(outcome, 4);
    EXPECT_NE(player().ballController.object(), previousBall) << "a fresh ball in the landing frame";
    EXPECT_FALSE(player().ballController->object().activeSelf());
    // A drink would begin one second after the landing, so three seconds are enough to show that
    // none comes.
    stepSeconds(3.0);
    EXPECT_EQ(player().numberBeerDrink, 0);
    EXPECT_EQ(countEvents("sound", "in_cup1") + countEvents("sound", "in_cup2"), 0);
  }
}

TEST_F(ShotResolutionTest, APlayersMissOrHitOnALostCupEndsTheComboAndTheOpponentThrowsHalfASecondLater) {
  const struct {
    const char* name;
    bool atALostCup;
  } cases[] = {{"no cup", false}, {"a lost cup", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startMatch(DifficultyLevel::Easy, 1);
    // A running combo is put in place so that its reset to 0 can be seen.
    ModelControl::AccumulatePoints = 3;
    if (c.atALostCup) racks().AddListPlayerCompleted(1);
    const double landed = c.atALostCup ? playerThrowsAt(1) : playerThrowsAtPoint(racks().listRandomPoint[1]);
    EXPECT_EQ(ModelControl::AccumulatePoints, 0);
    EXPECT_FALSE(ModelControl::IsRandomAnimEnemy);
    // The log line is written in the landing frame, while the turn itself changes half a second
    // later.
    EXPECT_EQ(logLines().back(), "Enemy throw");
    const std::optional<double> opponentsTurn = whenFirst([&] { return match().GetTurn() == TurnType::Enemy; }, 1.0);
    ASSERT_TRUE(opponentsTurn);
    EXPECT_NEAR(*opponentsTurn - landed, 0.5, kTolerance);
    EXPECT_EQ(match().RoundScore, 0.0f);
  }
}

// CatchBall is called directly, without a flight, to try each index with each turn. Index 2 is a
// standing cup and counts as the player's hit even in the opponent's turn. 100 is a miss for
// whoever has the turn. 6 lies just past the six cups numbered from 0: in the player's turn it is
// a miss, in the opponent's it does nothing.
TEST_F(ShotResolutionTest, TheLandingIndexDecidesWhatFollowsWhateverTheTurnForAHit) {
  enum class Outcome { PlayerHit, PlayerMiss, OpponentsLanding, Nothing };
  const struct {
    int index;
    TurnType turn;
    Outcome outcome;
  } cases[] = {{2, TurnType::Player, Outcome::PlayerHit},         {100, TurnType::Player, Outcome::PlayerMiss},
               {6, TurnType::Player, Outcome::PlayerMiss},        {2, TurnType::Enemy, Outcome::PlayerHit},
               {100, TurnType::Enemy, Outcome::OpponentsLanding}, {6, TurnType::Enemy, Outcome::Nothing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    startMatch(DifficultyLevel::Easy, 1);
    // With a miss chosen for the opponent, his landing leads straight to the player's new ball,
    // with no drink in between.
    enemy().throwingState = EnemyThrowingState::False;
    match().ChangeTurn(c.turn);
    const engine::SceneObject* previousBall = player().ballController.object();
    const std::size_t logged = logLines().size();
    match().CatchBall(c.index);
    // Read before any frame runs, because the new ball has to be there when CatchBall returns.
    const bool setUpAgain = player().ballController.object() != previousBall;
    // Half a second covers both the removal of a hit cup at 0.40 s and the change of turn after a
    // miss at 0.5 s.
    stepSeconds(0.5);
    EXPECT_EQ(!enemyCup(2).activeSelf(), c.outcome == Outcome::PlayerHit);
    EXPECT_EQ(setUpAgain, c.outcome == Outcome::OpponentsLanding);
    // A case that begins in the opponent's turn proves nothing by ending in it, so just a change
    // from the player's turn counts.
    const bool opponentThrew = c.turn == TurnType::Player && match().GetTurn() == TurnType::Enemy;
    EXPECT_EQ(opponentThrew, c.outcome == Outcome::PlayerMiss);
    // Counted from the lines present before the call, as startMatch and earlier cases may have
    // logged too. The opponent's landing also writes this line once, although the player gets the
    // ball.
    EXPECT_EQ(std::count(logLines().begin() + static_cast<std::ptrdiff_t>(logged), logLines().end(), "Enemy throw"),
              c.outcome == Outcome::PlayerMiss || c.outcome == Outcome::OpponentsLanding ? 1 : 0);
  }
}

// The pause is 1.5 s and a frame at level 1, about 1.517 s, and a full second longer at level 5.
TEST_F(ShotResolutionTest, TheCameraZoomsIn22StepsAndOut22StepsAndComesBackToWhereItRested) {
  const struct {
    int level;
    double pause;  // from the end of the zoom-in to the first step out
  } cases[] = {{1, 1.5 + kFrame}, {5, 1.0 + 1.5 + kFrame}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    startMatch(DifficultyLevel::Easy, c.level);
    const float restingFieldOfView = camera().fieldOfView;
    const Vec3 restingPosition = camera().object().position();
    playerThrowsAt(0);
    const Zoom zoom = followZoom(10.0);
    EXPECT_EQ(zoom.inSteps, 22);
    EXPECT_EQ(zoom.outSteps, 22);
    EXPECT_NEAR(zoom.outStarted - zoom.inEnded, c.pause, kTolerance);
    // The field of view and the height may differ by a tiny rounding error after 44 steps. The x
    // and z positions must be exactly as before, so a zoom that moved them would fail.
    EXPECT_NEAR(camera().fieldOfView, restingFieldOfView, 1e-4);
    EXPECT_NEAR(camera().object().position().y, restingPosition.y, 1e-5);
    EXPECT_EQ(camera().object().position().x, restingPosition.x);
    EXPECT_EQ(camera().object().position().z, restingPosition.z);
  }
}

TEST_F(ShotResolutionTest, AfterTheZoomOnlyOneMoreShotGivesThePlayerAnotherThrow) {
  const struct {
    ItemsType revealed;
    TurnType next;
  } cases[] = {{ItemsType::None, TurnType::Enemy},
               {ItemsType::Glasses, TurnType::Enemy},
               {ItemsType::SoberUp, TurnType::Enemy},
               {ItemsType::SpikedCup, TurnType::Enemy},
               {ItemsType::OneMoreShot, TurnType::Player}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.revealed));
    startMatchWithoutItems(DifficultyLevel::Easy, 3);  // a doubled drink does not knock him out here
    playerThrowsAt(0);
    // The item is set after the reveal at 0.25 s has passed; set earlier, it could be overwritten
    // by it.
    stepSeconds(0.25);
    ModelControl::BonusItem = c.revealed;  // as the reveal at 0.25 s leaves it
    const engine::SceneObject* previousBall = player().ballController.object();
    // Returns in the first frame at rest after the zoom-out, when the next turn has been decided.
    followZoom(10.0);
    EXPECT_EQ(match().GetTurn(), c.next);
    // The ball changes just when the player throws again; in the other cases the old one is still
    // referenced here.
    EXPECT_EQ(player().ballController.object() != previousBall, c.next == TurnType::Player);
  }
}

TEST_F(ShotResolutionTest, HitsInARowScoreAComboAcrossTheOpponentsThrowsAndAMissEndsIt) {
  startMatchWithoutItems(DifficultyLevel::Easy, 3);  // two drinks do not knock him out here
  // The opponent throws at the end of the zoom; his landing, and his
  // drink when he hits, lead to the player's next set-up with a fresh ball.
  const auto playersTurnAgain = [&] {
    // By handle: a fresh ball may take the memory of the one thrown.
    engine::ObjectRef thrown;
    // If the hand is already empty the handle stays empty as well, and the next ball to appear
    // counts as fresh.
    if (engine::SceneObject* ball = player().ballController.object()) thrown = *ball;
    followZoom(10.0);
    EXPECT_EQ(match().GetTurn(), TurnType::Enemy);
    EXPECT_TRUE(
        stepUntil([&] { return player().ballController && player().ballController.object() != thrown.get(); }, 10.0));
  };
  playerThrowsAt(0);
  playersTurnAgain();
  playerThrowsAt(1);
  // The count-up starts at 0.40 s and takes 0.95 s, so it is over at 1.35 s. The zoom starts at
  // 1.75 s, so followZoom still sees all of it.
  stepSeconds(1.5);  // past the count-up
  EXPECT_EQ(match().Score->text(), "300") << "100, then 200";
  playersTurnAgain();
  // Two hits with the opponent's throws in between still make a combo of 2.
  EXPECT_EQ(ModelControl::AccumulatePoints, 2);
  playerThrowsAtPoint(racks().listRandomPoint[0]);
  EXPECT_EQ(ModelControl::AccumulatePoints, 0);
}

TEST_F(ShotResolutionTest, AMatchIsTracedAtItsStartAndAWinningDrinkLetsTheZoomOutRunWithNoThrowAfter) {
  startMatch(DifficultyLevel::Easy, 1);
  EXPECT_EQ(countEvents("match", "start Easy 1"), 1);
  enemy().toxics = 0.4f;  // the next drink reaches the knockout
  playerThrowsAt(5);
  const Zoom zoom = followZoom(10.0);
  // The knockout does not cut the camera movement short: all 22 steps out still run.
  EXPECT_EQ(zoom.outSteps, 22);
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::Victory);
  EXPECT_EQ(match().GetTurn(), TurnType::Player) << "no throw follows";
  stepSeconds(3.0);
  // Checked after three more seconds, so a second end of the same match would show in the count.
  EXPECT_EQ(countEvents("match", "end Victory"), 1);
}
