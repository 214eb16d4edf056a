/*
 * Drags a body with one finger and checks that it follows on the player's turn and stays put on
 * the opponent's. Set-up places the body at a known point in a swipe match, and each drag feeds
 * the finger frame by frame and leaves it down.
 */
#include "game/player/DragFilterOffset.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "game/player/PlayerSideTest.h"

using engine::Vec2;
using engine::Vec3;

class DragFilterOffsetTest : public game_testing::PlayerSideTest {
 protected:
  void SetUp() override {
    startMatchIn(kSwipe, game::DifficultyLevel::Easy, 1);
    engine::SceneObject& dragged = runtime().world().createObject("Dragged");
    dragged.setPosition({1, 2, -1});
    body = dragged.addComponent<engine::RigidBody2D>();
    dragged.addComponent<game::DragFilterOffset>();
    stepFrames(1);
  }
  // The depth comes from projecting a point at z = -1, the body's own plane, so pixel distances
  // turn into the world distances the body should cover.
  Vec3 worldAt(Vec2 pixel) {
    const engine::Camera& camera = *engine::Camera::main();
    const engine::Size screen = runtime().application().screenSize();
    return camera.screenToWorldPoint(pixel, camera.worldToScreenPoint({0, 0, -1}, screen).z, screen);
  }
  // A drag from one pixel to another, one frame each.
  void drag(Vec2 from, Vec2 to) {
    stepWithInput([&](engine::Input& input) { input.fingerDown(0, from); });
    stepWithInput([&](engine::Input& input) { input.fingerMove(0, to); });
    stepFrames(1);
  }

  engine::Ref<engine::RigidBody2D> body;
};

TEST_F(DragFilterOffsetTest, OnThePlayersTurnTheBodyKeepsItsOffsetFromTheFingerAndStopsWhenItEnds) {
  drag({300, 900}, {500, 1200});
  const Vec3 moved = worldAt({500, 1200}) - worldAt({300, 900});
  EXPECT_NEAR(body->object().position().x, 1 + moved.x, 1e-3);
  EXPECT_NEAR(body->object().position().y, 2 + moved.y, 1e-3);

  // A velocity is set by hand so that the zero afterwards can only come from lifting the finger.
  body->velocity = {3, 4};
  stepWithInput([](engine::Input& input) { input.fingerUp(0, {500, 1200}); });
  EXPECT_EQ(body->velocity.x, 0);
  EXPECT_EQ(body->velocity.y, 0);
}

TEST_F(DragFilterOffsetTest, OnTheOpponentsTurnItDoesNothing) {
  game::PagePlayController::Instance()->ChangeTurn(game::TurnType::Enemy);
  drag({300, 900}, {500, 1200});
  EXPECT_EQ(body->object().position(), (Vec3{1, 2, -1}));
}
