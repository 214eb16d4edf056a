/*
 * Checks which button hears a pointer press and lift, and when the pair counts as a click. Two
 * overlapping buttons write their events to a shared journal, and the helpers feed one input event
 * into one step of the runtime. A button that took the press also gets the lift, wherever that
 * happens, but a click needs the lift to be over it.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "support/PointerButton.h"
#include "support/RuntimeTest.h"

using engine::Vec2;
using engine::World;
using testing_support::Journal;
using testing_support::PointerButton;

class PointerTest : public testing_support::RuntimeTest {
 protected:
  // Two overlapping buttons: "top" over the right half of "bottom".
  void startButtons() {
    start([this](World& world) {
      world.createObject("bottom").addComponent<PointerButton>(journal, "bottom", Vec2{0, 0}, Vec2{100, 100}, 1);
      world.createObject("top").addComponent<PointerButton>(journal, "top", Vec2{50, 0}, Vec2{100, 100}, 2);
    });
  }
  void press(Vec2 at) {
    stepWithInput([at](engine::Input& input) { input.pointerDown(at); });
  }
  void lift(Vec2 at) {
    stepWithInput([at](engine::Input& input) { input.pointerUp(at); });
  }
};

TEST_F(PointerTest, TheTopmostElementGetsTheDownAndAClickWhenLiftedOverIt) {
  startButtons();
  press({75, 50});
  lift({80, 60});
  EXPECT_EQ(journal, (Journal{"top.down", "top.up", "top.click"}));
}

TEST_F(PointerTest, PressAndDragOffThenLiftGivesTheUpButNoClick) {
  startButtons();
  // The first point lies over "bottom" alone, the second over neither button. In both cases "top"
  // took the press and gets the up, and "bottom" hears nothing.
  for (Vec2 liftedAt : {Vec2{25, 50}, Vec2{500, 500}}) {
    journal.clear();
    press({75, 50});
    lift(liftedAt);
    EXPECT_EQ(journal, (Journal{"top.down", "top.up"}));
  }
}

TEST_F(PointerTest, APressOutsideEveryElementNotifiesNobody) {
  startButtons();
  press({500, 500});
  // The lift is over "top", but without a press there first it gives no event.
  lift({75, 50});
  EXPECT_TRUE(journal.empty());
}

TEST_F(PointerTest, ATapWithinOneFrameIsADownUpAndClick) {
  startButtons();
  // Both events go into a single step, so neither may overwrite the other before the buttons are
  // told.
  stepWithInput([](engine::Input& input) {
    input.pointerDown({10, 10});
    input.pointerUp({10, 10});
  });
  EXPECT_EQ(journal, (Journal{"bottom.down", "bottom.up", "bottom.click"}));
}
