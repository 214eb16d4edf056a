/*
 * Steps frames and checks the moves and value tweens of BehavierController by the object's
 * position, the callbacks and the number of tweens running. MoveUpdate keeps a single follow move
 * by cancelling the previous one through its id, while MoveTo cancels nothing, so its moves can
 * overlap. SetUp makes one plain mover; tests that need a subclass start a scene with their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/flight/BehavierController.h"
#include "support/RuntimeTest.h"

using engine::Vec3;
using game::BehavierController;

class BehavierControllerTest : public testing_support::RuntimeTest {
 protected:
  void SetUp() override {
    start([this](engine::World& world) { mover_ = world.createObject("Mover").addComponent<BehavierController>(); });
  }
  BehavierController& mover() { return *mover_; }
  engine::SceneObject& object() { return mover().object(); }
  std::size_t tweens() { return runtime().tweens().runningCount(); }

 private:
  engine::Ref<BehavierController> mover_;
};

TEST_F(BehavierControllerTest, AFollowMoveReplacesTheOneBeforeAndReachesItsGoal) {
  mover().MoveUpdate({1, 0, 0});
  mover().MoveUpdate({0, 2, 0});
  EXPECT_EQ(tweens(), 1u);
  stepFrames(2);
  EXPECT_EQ(object().localPosition(), (Vec3{0, 2, 0}));
  EXPECT_EQ(tweens(), 0u);
}

// Follows a goal one unit further along x each frame.
class Follower : public engine::ComponentOf<Follower, BehavierController> {
 protected:
  void onUpdate() override { MoveUpdate({++x_, 0, 0}); }

 private:
  float x_ = 0;
};

TEST_F(BehavierControllerTest, AFollowMoveRenewedEveryFrameStillMovesAFrameBehind) {
  engine::Ref<Follower> follower;
  start([&](engine::World& world) { follower = world.createObject("Follower").addComponent<Follower>(); });
  stepFrames(3);
  // The goals set in the three frames are 1, 2 and 3, and the object stands at the second. If a
  // renewal dropped the move before it had acted, the object would still be at 0.
  EXPECT_EQ(follower->object().localPosition(), (Vec3{2, 0, 0}));
}

TEST_F(BehavierControllerTest, AFollowMoveLeavesOtherTweensAloneWhateverTheIdItCancels) {
  int completed = 0;
  mover().MoveTo({5, 0, 0}, [&] { ++completed; });  // before any follow move: it cancels id 0
  mover().MoveUpdate({1, 0, 0});
  stepFrames(2);  // the follow move has finished; its id is stale
  // Started after the follow move ended, so if ids were handed out again this call could get the
  // stale one, and the next MoveUpdate would cancel it. The two tweens counted below are this call
  // and the new move.
  runtime().tweens().delayedCall(1.0f, [] {});
  mover().MoveUpdate({0, 2, 0});
  EXPECT_EQ(tweens(), 2u);
  EXPECT_EQ(completed, 1);
}

TEST_F(BehavierControllerTest, TwoMovesInARowBothRunAndBothComplete) {
  int first = 0;
  int second = 0;
  mover().MoveTo({1, 0, 0}, [&] { ++first; });
  mover().MoveTo({0, 3, 0}, [&] { ++second; });
  EXPECT_EQ(tweens(), 2u);
  stepFrames(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

// A mover whose tweens take half a second, 30 frames.
class SlowMover : public engine::ComponentOf<SlowMover, BehavierController> {
 public:
  SlowMover() { durationmove = 0.5f; }
};

TEST_F(BehavierControllerTest, AValueTweenStepsLinearlyFromStartToEndThenCompletesOnce) {
  engine::Ref<SlowMover> slow;
  start([&](engine::World& world) { slow = world.createObject("Slow").addComponent<SlowMover>(); });
  std::vector<float> values;
  int completed = 0;
  slow->UpdateValue(
      2, 5, [&](float value) { values.push_back(value); }, [&] { ++completed; });
  stepFrames(15);
  ASSERT_FALSE(values.empty());
  // 15 of 30 frames give 2 + 3 * 0.5 = 3.5. One frame's step is 3 / 30 = 0.1, so the tolerance
  // allows being one frame off.
  EXPECT_NEAR(values.back(), 3.5f, 0.11f) << "half way after half the time";
  EXPECT_EQ(completed, 0);
  // This makes 35 frames, 5 more than the tween needs, so a second completion would show.
  stepFrames(20);
  EXPECT_EQ(values.back(), 5.0f);
  EXPECT_GE(values.size(), 29u) << "a step every frame";
  for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
  EXPECT_EQ(completed, 1);
}
