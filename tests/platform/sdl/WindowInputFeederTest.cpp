// The window's frame loop feeds a feeder's events like its own.
#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "platform/sdl/OffscreenWindowTest.h"
#include "platform/sdl/WindowBackend.h"

namespace {

class PressCounter : public engine::ComponentOf<PressCounter> {
 public:
  explicit PressCounter(int& presses) : presses_(&presses) {}

 protected:
  void onUpdate() override { *presses_ += runtime().input().pointerPressed() ? 1 : 0; }

 private:
  int* presses_;
};

}  // namespace

class WindowInputFeederTest : public testing_support::OffscreenWindowTest {};

TEST_F(WindowInputFeederTest, EveryFrameIsFedAndItsPressesReachTheGame) {
  // Both counters are declared outside the block because the component and the feeder write to
  // them by pointer and reference while the backend runs.
  int presses = 0;
  start([&presses](engine::World& world) { world.createObject("Counter").addComponent<PressCounter>(presses); });
  int fed = 0;
  {
    sdl::WindowBackend backend(runtime());
    runtime().setInputFeeder([&fed](engine::Input& input) {
      // Calls 1 and 3 put the finger down, calls 2 and 4 lift it, so four frames hold two separate
      // presses.
      if (++fed % 2 == 1)
        input.fingerDown(0, {100, 100});
      else
        input.fingerUp(0, {100, 100});
    });
    backend.run(4);
    runtime().shutDown();
  }
  // One call per frame, no more and no fewer.
  EXPECT_EQ(fed, 4);
  EXPECT_EQ(presses, 2);
}
