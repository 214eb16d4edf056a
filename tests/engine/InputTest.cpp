/*
 * Drives Input directly, without a runtime: events are fed in by hand and beginFrame() marks the
 * border between frames, ageing touch phases and clearing one-frame presses.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

using engine::Input;
using engine::TouchPhase;

TEST(InputTest, AFingerGoesThroughItsPhasesAndDrivesThePrimaryPointerWhileFirst) {
  Input input;
  input.fingerDown(7, {10, 20});
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.pointerPressed());

  // A finger with no event since beginFrame() turns from Began to Stationary.
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.pointerPressed());
  input.fingerDown(8, {500, 500});  // a second finger is not the pointer
  input.fingerMove(7, {15, 25});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{15, 25}));
  EXPECT_EQ(input.touchCount(), 2);

  input.beginFrame();
  input.fingerUp(7, {16, 26});
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.pointerReleased());
  // An ended touch stays readable until this call. Then finger 8 moves down to index 0, so follow
  // a finger by its fingerId and not by its index.
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 8);
}

TEST(InputTest, KeysAndPointerPressesLastOneFrame) {
  Input input;
  input.keyDown(engine::Key::F11);
  input.pointerDown({1, 1});
  EXPECT_TRUE(input.keyPressed(engine::Key::F11));
  EXPECT_FALSE(input.keyPressed(engine::Key::Space));
  input.beginFrame();
  EXPECT_FALSE(input.keyPressed(engine::Key::F11));
  EXPECT_TRUE(input.pointerHeld());
  input.pointerUp({2, 2});
  // A repeated release must not cancel the first.
  input.pointerUp({2, 2});
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_EQ(engine::keyFromName("escape"), engine::Key::Escape);
  // Key names match by exact case.
  EXPECT_EQ(engine::keyFromName("Escape"), std::nullopt);
}
