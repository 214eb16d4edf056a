/*
 * Drives one button with pointer presses and lifts and reads back its scale, its parent and a
 * click count. SetUp builds canvas, holder and button, and its handler adds to clicks, which each
 * case then checks or replaces. A press and its lift go in as separate steps, so the pressed state
 * can be looked at in between.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UiElement.h"
#include "engine/UiImage.h"
#include "engine/World.h"
#include "game/ui/UIButton.h"
#include "support/RuntimeTest.h"

using engine::Vec2;
using engine::Vec3;

// One 200 x 200 button at rest scale (2, 2, 1) in the middle of the screen.
class UIButtonTest : public testing_support::RuntimeTest {
 protected:
  static constexpr Vec2 kOver{540, 960};
  static constexpr Vec2 kOff{20, 20};

  void SetUp() override {
    start([this](engine::World& world) {
      engine::SceneObject& canvas = world.createObject("Canvas");
      canvas.addComponent<engine::UiCanvas>();
      holder = &world.createObject("Holder", &canvas);
      engine::SceneObject& object = world.createObject("Button", holder);
      object.addComponent<engine::UiImage>().size = {200, 200};
      // Set before the button is added, so that (2, 2, 1) is the scale its first activation finds.
      object.setLocalScale({2, 2, 1});
      button = &object.addComponent<game::UIButton>();
      button->SetUpEvent([this] { ++clicks; });
    });
    stepFrames(1);
  }
  void press(Vec2 at) {
    stepWithInput([at](engine::Input& input) { input.pointerDown(at); });
  }
  void lift(Vec2 at) {
    stepWithInput([at](engine::Input& input) { input.pointerUp(at); });
  }
  Vec3 scale() const { return button->object().localScale(); }

  engine::SceneObject* holder = nullptr;
  game::UIButton* button = nullptr;
  int clicks = 0;
};

TEST_F(UIButtonTest, GrowsByAFifthWhilePressedAndClicksWhenLiftedOverIt) {
  press(kOver);
  // A fifth more on each axis: 2 x 1.2 = 2.4 and 1 x 1.2 = 1.2.
  EXPECT_EQ(scale(), (Vec3{2.4f, 2.4f, 1.2f}));
  EXPECT_EQ(clicks, 0);
  lift(kOver);
  EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, DraggedOffAndLiftedItReturnsToRestWithoutAClick) {
  press(kOver);
  lift(kOff);
  EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(UIButtonTest, TheRestScaleAndParentAreThoseOfItsFirstActivation) {
  // Both changes come after the first activation, so neither may count: the button must go back
  // under holder and rest at 2, not at 3.
  button->object().setLocalScale({3, 3, 3});
  button->object().setParent(nullptr);
  button->ReturnParent();
  EXPECT_EQ(button->object().parent(), holder);
  press(kOver);
  lift(kOver);
  EXPECT_EQ(scale(), (Vec3{2, 2, 1}));
}

TEST_F(UIButtonTest, SetUpEventReplacesTheHandler) {
  int second = 0;
  button->SetUpEvent([&second] { ++second; });
  press(kOver);
  lift(kOver);
  // Zero here shows that the handler from SetUp was dropped, not kept beside the new one.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(second, 1);
}
