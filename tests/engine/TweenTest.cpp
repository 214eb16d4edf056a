/*
 * Checks delayed calls, moves and value tweens against stepped frames of 1/60 second. Tweens count
 * game time and run apart from a component's sequences, so stopping the sequences leaves a delayed
 * call pending, while leaving the scene or destroying the bound object cancels it. Callbacks write
 * to locals of the test, which are read after the steps.
 */
#include <gtest/gtest.h>

#include "engine/RigidBody.h"
#include "engine/SceneObject.h"
#include "support/Probe.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;
using testing_support::Journal;
using testing_support::Probe;

namespace {

engine::Sequence countAfter(float seconds, int* counter) {
  co_await engine::Wait{seconds};
  ++*counter;
}

}  // namespace

class TweenTest : public testing_support::RuntimeTest {
 protected:
  SceneObject& startWithObject() {
    SceneObject* object = nullptr;
    // Two scenes, so that a test can leave the first; the empty second one starts nothing of its
    // own.
    start({{"One", [&](World& world) { object = &world.createObject("mover"); }}, {"Two", [](World&) {}}});
    return *object;
  }
};

TEST_F(TweenTest, ADelayedCallRunsOnceAfterItsDelayAndSurvivesStoppingSequences) {
  Probe* probe = nullptr;
  start([&](World& world) { probe = &world.createObject("probe").addComponent<Probe>(journal, "probe"); });
  std::vector<std::uint64_t> calledOn;
  probe->delayedCall(0.25f, [&] { calledOn.push_back(runtime().time().frame); });
  probe->stopAllSequences();
  stepFrames(30);
  // 0.25 seconds is 15 frames; stepping on to 30 leaves room for a second call to show.
  EXPECT_EQ(calledOn, (std::vector<std::uint64_t>{15}));
}

TEST_F(TweenTest, LeavingTheSceneOrDestroyingTheBoundObjectCancelsItsCalls) {
  SceneObject& mover = startWithObject();
  int unboundCalls = 0;
  int boundCalls = 0;
  runtime().tweens().delayedCall(0.5f, [&] { ++unboundCalls; });
  runtime().tweens().delayedCall(
      0.5f, [&] { ++boundCalls; }, mover);
  runtime().world().destroy(mover);
  // Steps one frame so that the object is gone before the scene changes. After 1/60 second neither
  // of the 0.5 second calls is due yet.
  stepFrames(1);
  runtime().scenes().loadScene(1);
  stepFrames(60);
  EXPECT_EQ(unboundCalls, 0);
  EXPECT_EQ(boundCalls, 0);
  EXPECT_EQ(runtime().tweens().runningCount(), 0u);
}

TEST_F(TweenTest, AMoveIsLinearAndEndsExactlyOnItsTarget) {
  SceneObject& mover = startWithObject();
  bool completed = false;
  runtime().tweens().moveLocal(mover, {6, 0, 0}, 1.0f, [&] { completed = true; });
  stepFrames(30);
  EXPECT_NEAR(mover.localPosition().x, 3.0f, 1e-4);
  EXPECT_FALSE(completed);
  stepFrames(30);
  // Exact equality, although sixty float steps need not add up to exactly 1: the move must end on
  // the target itself.
  EXPECT_EQ(mover.localPosition(), (engine::Vec3{6, 0, 0}));
  EXPECT_TRUE(completed);
}

TEST_F(TweenTest, CancellingOneTweenLeavesTheOthersAlone) {
  SceneObject& mover = startWithObject();
  auto& tweens = runtime().tweens();
  const engine::TweenId follow = tweens.moveLocal(mover, {1, 0, 0}, 1.0f);
  float value = 0;
  const engine::TweenId fade = tweens.tweenValue(0, 1, 0.5f, [&](float v) { value = v; });
  int finished = 0;
  const engine::TweenId done = tweens.delayedCall(0, [&] { ++finished; });
  stepFrames(1);
  // Id 0, the id of a call that has already run and an id not handed out here must each be
  // ignored.
  for (engine::TweenId unknownOrEnded : {engine::TweenId{0}, done, engine::TweenId{9999}})
    tweens.cancel(unknownOrEnded);
  tweens.cancel(follow);
  tweens.cancel(follow);
  const float stoppedAt = mover.localPosition().x;
  stepFrames(40);
  EXPECT_EQ(mover.localPosition().x, stoppedAt);
  EXPECT_TRUE(!tweens.isRunning(fade));
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeButNotFrames) {
  SceneObject* body = nullptr;
  Probe* probe = nullptr;
  start([&](World& world) {
    body = &world.createObject("body");
    body->addComponent<engine::RigidBody3D>().velocity = {1, 0, 0};
    probe = &world.createObject("probe").addComponent<Probe>(journal, "probe");
  });
  int calls = 0;
  probe->delayedCall(0.1f, [&] { ++calls; });
  probe->startSequence(countAfter(0.1f, &calls));
  const engine::TweenId move = runtime().tweens().moveLocal(probe->object(), {5, 0, 0}, 1.0f);
  runtime().time().timeScale = 0;
  // Drops the creation entry, so that the count below begins with the probe's start.
  journal.clear();
  stepFrames(30);
  EXPECT_EQ(body->position(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(probe->object().localPosition(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(runtime().tweens().isRunning(move));
  EXPECT_EQ(runtime().time().time, 0.0);
  EXPECT_EQ(journal.size(), 31u);  // the start, then 30 updates
  runtime().time().timeScale = 1;
  stepFrames(6);
  // Six frames make 0.1 seconds: one call comes from the tween and one from the sequence, both
  // having kept their full delay through the frozen frames.
  EXPECT_EQ(calls, 2);
  EXPECT_GT(body->position().x, 0);
}
