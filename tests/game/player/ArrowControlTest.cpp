/*
 * Plays the swipe control from finger input to the thrown ball. A pixel becomes a canvas point and
 * then a throw target, and the tests compare that path with the camera, the arrow's place, the
 * player's animation, the cups and the landing mark. A match starts in a chosen control mode, and
 * a throw set-up turns the number of drinks into a shake and a sideways drift. Tests about drinks
 * therefore run setUpAfter before they swipe or look at the arrow.
 */
#include "game/player/ArrowControl.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SkeletalFigure.h"
#include "game/player/PlayerSideTest.h"
#include "game/scenes/PlayLayout.h"

using engine::Vec2;
using engine::Vec3;
using game::ArrowControl;
using game::DifficultyLevel;

class ArrowControlTest : public game_testing::PlayerSideTest {
 protected:
  ArrowControl& arrow() { return *player().ArrowControl; }
  engine::SkeletalFigure& shake() { return *arrow().Arrow->getComponent<engine::SkeletalFigure>(); }
  // The arrow has two looks: the still picture in child 0 and the shaking figure. This check and
  // the next each test both parts, so an arrow that shows both at once, or neither, passes neither
  // check.
  bool stillShown() { return !shake().enabled && arrow().Arrow->child(0)->activeSelf(); }
  bool shaking(const std::string& animation) {
    return shake().enabled && !arrow().Arrow->child(0)->activeSelf() && shake().animationName() == animation;
  }
  bool thrown() { return player().skeletonAnim->animationName() == "Throwing"; }

  // The viewport pixel of a world point, as the play scene's camera shows it.
  Vec2 pixelOf(Vec3 world) {
    // Takes the size from the running application, so the pixel fits whichever screen the match
    // was started with.
    const Vec3 pixel = engine::Camera::main()->worldToScreenPoint(world, runtime().application().screenSize());
    return {pixel.x, pixel.y};
  }
  // A finger down, moved to `pixel` and lifted there.
  void swipeTo(Vec2 pixel) {
    // Each phase gets a frame of its own. The finger lands away from the goal, so the throw has to
    // use the place of the lift and not that of the touch.
    stepWithInput([](engine::Input& input) { input.fingerDown(0, {500, 500}); });
    stepWithInput([&](engine::Input& input) { input.fingerMove(0, pixel); });
    stepWithInput([&](engine::Input& input) { input.fingerUp(0, pixel); });
  }
  // A throw set-up after `drinks` drinks.
  void setUpAfter(int drinks) {
    // The count has to be in place before the set-up, which chooses the shake and drift by it.
    player().numberBeerDrink = drinks;
    player().SetUpDataShowHandleControl();
    stepFrames(1);
  }
};

TEST_F(ArrowControlTest, APixelMapsToTheCanvasAndTheThrowTargetOnAnyScreenSize) {
  // The canvas has its origin in the middle and is 1080 units wide on both screens. On 720 by 1280
  // the pixel {0, 320} lies {-360, -320} from the middle, and times 1.5 that is {-540, -480}. The
  // target is a hundredth of this with 1.5 added to y: -4.8 + 1.5 = -3.3.
  const struct {
    engine::Size screen;
    Vec2 pixel;
    Vec3 canvas;
    Vec3 target;
  } cases[] = {{{1080, 1920}, {540, 960}, {0, 0, 0}, {0, 1.5f, -3}},
               {{1080, 1920}, {1080, 1920}, {540, 960, 0}, {5.4f, 11.1f, -3}},
               {{720, 1280}, {360, 640}, {0, 0, 0}, {0, 1.5f, -3}},
               {{720, 1280}, {720, 1280}, {540, 960, 0}, {5.4f, 11.1f, -3}},
               {{720, 1280}, {0, 320}, {-540, -480, 0}, {-5.4f, -3.3f, -3}}};
  for (const auto& c : cases) {
    const Vec3 canvas = ArrowControl::CanvasPoint(c.pixel, c.screen);
    const Vec3 target = ArrowControl::ThrowTarget(canvas);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR((&canvas.x)[axis], (&c.canvas.x)[axis], 1e-3) << c.pixel.x << "," << c.pixel.y;
      EXPECT_NEAR((&target.x)[axis], (&c.target.x)[axis], 1e-5) << c.pixel.x << "," << c.pixel.y;
    }
  }
}

// Every target point of the opponent's racks lies under the finger that
// throws at it.
TEST_F(ArrowControlTest, TheCameraDrawsEveryTargetPointWhereTheSwipeThrowsAtIt) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  const engine::SceneObject& racks = *points().listPointPlayer;
  int checked = 0;
  for (int group = 0; group < racks.childCount(); ++group) {
    const engine::SceneObject& rack = *racks.child(group);
    for (int cup = 0; cup < rack.childCount(); ++cup, ++checked) {
      const Vec3 point = rack.child(cup)->position();
      const Vec3 aim =
          ArrowControl::ThrowTarget(ArrowControl::CanvasPoint(pixelOf(point), runtime().application().screenSize()));
      EXPECT_NEAR(aim.x, point.x, 0.01f) << rack.name() << " " << cup;
      EXPECT_NEAR(aim.y, point.y, 0.01f) << rack.name() << " " << cup;
    }
  }
  // The three racks hold 6, 10 and 15 points. The count keeps the test from passing on loops that
  // found nothing to check.
  EXPECT_EQ(checked, 6 + 10 + 15);
}

TEST_F(ArrowControlTest, TheArrowFollowsTheFingerAndALiftOverACupThrowsAtItOnEitherScreen) {
  for (const engine::Size screen : {engine::Size{1080, 1920}, engine::Size{720, 1280}}) {
    SCOPED_TRACE(screen.width);
    startMatchIn(kSwipe, DifficultyLevel::Easy, 1, screen);
    const Vec2 overCup = pixelOf(points().listNumberSet[4]);
    // The pointer moves without being pressed, so the arrow has to follow it while nothing is
    // thrown.
    stepWithInput([&](engine::Input& input) { input.pointerMove(overCup); });
    stepFrames(1);
    const Vec3 canvas = ArrowControl::CanvasPoint(overCup, screen);
    EXPECT_NEAR(arrow().object().localPosition().x, canvas.x, 1e-3);
    EXPECT_NEAR(arrow().object().localPosition().y, canvas.y, 1e-3);
    EXPECT_FALSE(thrown());

    swipeTo(overCup);
    EXPECT_TRUE(thrown());
    // Long enough for the ball to land in the cup and for the arrow to go away after the lift.
    stepSeconds(2);
    EXPECT_FALSE(points().CheckCupEnemyActive(4));
    EXPECT_FALSE(arrow().isActive());
  }
}

TEST_F(ArrowControlTest, ALiftWithTwoFingersDownThrowsNothing) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  stepWithInput([](engine::Input& input) {
    input.fingerDown(0, {540, 1400});
    input.fingerDown(1, {300, 500});
  });
  // Finger 1 is still down at this lift.
  stepWithInput([](engine::Input& input) { input.fingerUp(0, {540, 1400}); });
  stepSeconds(1);
  EXPECT_FALSE(thrown());
  EXPECT_TRUE(arrow().isActive());
}

// The arrow stays up 0.25 s after a lift; a second lift then is no second throw.
TEST_F(ArrowControlTest, OneThrowPerShowing) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  swipeTo({540, 1400});
  stepWithInput([](engine::Input& input) { input.pointerDown({540, 1400}); });
  stepWithInput([](engine::Input& input) { input.pointerUp({540, 1400}); });
  EXPECT_TRUE(arrow().isActive());
  // Two steps follow the lift that threw, so the animation is about 2 / 60 s in. Had the second
  // lift started it over, it would be at most one frame in, below 1.5 / 60.
  EXPECT_GT(player().skeletonAnim->animationTime(), 1.5f / 60);  // the throw was not started over
}

TEST_F(ArrowControlTest, TheDrinksChooseTheShakeAndTheDrift) {
  // Shake and drift change at different counts. The second drink brings a drift under the same
  // shake, the fourth a new shake with the same drift, and the sixth and ninth change both; from
  // nine on nothing grows further.
  const struct {
    int drinks;
    const char* animation;
    float drift;
  } cases[] = {{1, "Level_1", 0},     {2, "Level_1", 0.4f}, {3, "Level_1", 0.4f}, {4, "Level_2", 0.4f},
               {5, "Level_2", 0.4f},  {6, "Level_3", 0.8f}, {8, "Level_3", 0.8f}, {9, "Level_4", 1.2f},
               {11, "Level_4", 1.2f}, {20, "Level_4", 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drinks);
    startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
    setUpAfter(c.drinks);
    EXPECT_TRUE(shaking(c.animation));
    EXPECT_FLOAT_EQ(player().deflectedByBeer, c.drift);
  }
}

TEST_F(ArrowControlTest, OnceShakingTheArrowNeverTurnsStillAgainInTheMatch) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  EXPECT_TRUE(stillShown());
  setUpAfter(4);
  for (int turn = 0; turn < 3; ++turn) {
    swipeTo({540, 1400});
    stepSeconds(1);
    // Sets up again with the count unchanged, so the shake has to be the same in each round.
    setUpAfter(player().numberBeerDrink);
    EXPECT_TRUE(shaking("Level_2"));
  }
}

// The arrow's first activation comes after the set-up that first shows it:
// it turns a shake chosen by that set-up back into the still picture.
TEST_F(ArrowControlTest, TheFirstShowingAfterDrinksIsStillAgain) {
  startMatchIn(kAimBars, DifficultyLevel::Easy, 1);
  // The match began with the aim bars, so the arrow has not been active yet. Switching the mode
  // before the set-up makes this its first showing.
  game::ModelControl::SetControlMode(kSwipe);
  setUpAfter(6);
  // The logged count shows that the set-up did see six drinks; their drift of 0.8 stays although
  // the arrow is drawn still.
  EXPECT_EQ(countLog("____________6"), 1);
  EXPECT_TRUE(stillShown());
  EXPECT_FLOAT_EQ(player().deflectedByBeer, 0.8f);
}

// Before the first touch and at each turn after a throw the arrow waits in the
// table's middle, not where the last finger was lifted.
TEST_F(ArrowControlTest, TheArrowWaitsAtItsRestPlaceUntilTheFingerComes) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  const Vec3 rest{game::PlayLayout::swipeArrowRest.x, game::PlayLayout::swipeArrowRest.y, 0};
  const auto at = [&](Vec3 point) {
    EXPECT_NEAR(arrow().object().localPosition().x, point.x, 1e-3);
    EXPECT_NEAR(arrow().object().localPosition().y, point.y, 1e-3);
  };
  stepFrames(2);
  at(rest);
  const Vec2 overCup = pixelOf(points().listNumberSet[4]);
  swipeTo(overCup);
  at(ArrowControl::CanvasPoint(overCup, runtime().application().screenSize()));
  // Begins the next showing directly, with the arrow still at the place of the lift.
  arrow().Show(0);
  stepFrames(2);
  at(rest);
  stepWithInput([](engine::Input& input) { input.fingerDown(0, {300, 500}); });
  stepFrames(1);
  at(ArrowControl::CanvasPoint({300, 500}, runtime().application().screenSize()));
}

// The last throw's landing stays marked, drift and all, until the next throw.
TEST_F(ArrowControlTest, TheLandingOfTheLastThrowStaysMarkedUntilTheNext) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  setUpAfter(4);
  const float drift = player().deflectedByBeer;
  // Without a drift the check of the mark below could not tell the landing point from the point
  // aimed at.
  ASSERT_GT(drift, 0);
  const Vec3 cup = points().listNumberSet[4];
  swipeTo(pixelOf(cup));
  // Only the lift has happened here and the ball is still on its way.
  EXPECT_FALSE(player().LandingMark->activeSelf());
  stepSeconds(2);
  ASSERT_TRUE(player().LandingMark->activeSelf());
  EXPECT_NEAR(player().LandingMark->position().x, cup.x + drift, 0.02);
  // Neither a new set-up nor waiting may clear the mark; that is left to the next throw.
  setUpAfter(4);
  stepSeconds(3);
  EXPECT_TRUE(player().LandingMark->activeSelf());
  swipeTo(pixelOf(cup));
  EXPECT_FALSE(player().LandingMark->activeSelf());
}
