/*
 * Runs a real runtime under the headless backend and checks what reaches the game in each frame:
 * input from a parsed script, then from a feeder callback, and the length of the time step. A
 * component in the scene records presses as it updates, so the first test sees input as game code
 * does.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/RuntimeTest.h"

namespace {

// Notes the pointer position of each frame whose per-frame step sees a press.
class PressWatcher : public engine::ComponentOf<PressWatcher> {
 public:
  explicit PressWatcher(std::vector<engine::Vec2>& presses) : presses_(&presses) {}

 protected:
  void onUpdate() override {
    if (runtime().input().pointerPressed()) presses_->push_back(runtime().input().pointerPosition());
  }

 private:
  std::vector<engine::Vec2>* presses_;
};

}  // namespace

class HeadlessBackendTest : public testing_support::RuntimeTest {};

TEST_F(HeadlessBackendTest, AFeedersEventsJoinEachFrameAfterTheScriptsOwn) {
  std::vector<engine::Vec2> presses;
  start([&presses](engine::World& world) { world.createObject("Watcher").addComponent<PressWatcher>(presses); });
  headless::HeadlessBackend backend(headless::InputScript::parse("2 down 10 10\n2 up 10 10\n", "script"));
  std::uint64_t fed = 0;
  runtime().setInputFeeder([&](engine::Input& input) {
    // The feeder runs after frame 2's scripted press, so the press is recorded at (30, 40), not at
    // the script's (10, 10).
    if (++fed == 2) input.pointerMove({30, 40});
    if (fed == 4) input.fingerDown(0, {50, 60});
  });
  backend.run(runtime(), 5);
  EXPECT_EQ(fed, 5u);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], (engine::Vec2{30, 40}));
  EXPECT_EQ(presses[1], (engine::Vec2{50, 60}));
}

TEST_F(HeadlessBackendTest, EachFrameAdvancesByTheScriptsStepOrElseTheFixedOne) {
  start([](engine::World&) {});
  headless::HeadlessBackend backend(headless::InputScript::parse("3 step 0.05\n4 step 0\n5 step 0.1\n", "steps"));
  std::vector<float> steps;
  for (int frame = 1; frame <= 6; ++frame) {
    backend.step(runtime());
    steps.push_back(runtime().time().unscaledDeltaTime);
  }
  // Frames 1 and 2 come before the first step line; frame 6 has no line of its own and keeps frame
  // 5's 0.1.
  EXPECT_EQ(steps, (std::vector<float>{headless::kFixedStep, headless::kFixedStep, 0.05f, 0, 0.1f, 0.1f}));
}
