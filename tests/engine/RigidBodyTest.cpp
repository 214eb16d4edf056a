/*
 * Checks how rigid bodies move the objects they are attached to: a thrown 3D body under gravity,
 * one without gravity, and a 2D body told to go to a point. The tests set velocities while the
 * scene starts, step the runtime and compare positions.
 */
#include <gtest/gtest.h>

#include "engine/RigidBody.h"
#include "engine/SceneObject.h"
#include "support/RuntimeTest.h"

using engine::SceneObject;
using engine::World;

class RigidBodyTest : public testing_support::RuntimeTest {};

TEST_F(RigidBodyTest, ABallisticThrowArrivesWhereItsLaunchVelocitySaysWhateverTheStep) {
  // Launched from the origin to land at (0, 0, 4) after T seconds: vz = 4/T, vy = g T / 2.
  const float flight = 1.0f;
  const float gravity = 9.81f;
  // The step must not affect the landing point. Adding up velocity step by step would end about
  // 0.7 too low at 7 steps a second, far outside the tolerance.
  for (int stepsPerSecond : {60, 30, 7}) {
    SceneObject* ball = nullptr;
    start([&](World& world) {
      ball = &world.createObject("ball");
      ball->addComponent<engine::RigidBody3D>().velocity = {0, gravity * flight / 2, 4 / flight};
    });
    // As many steps as there are in a second, so the steps add up to the flight time of 1.
    for (int i = 0; i < stepsPerSecond; ++i) runtime().step(1.0f / static_cast<float>(stepsPerSecond));
    EXPECT_NEAR(ball->position().y, 0, 1e-4) << stepsPerSecond;
    EXPECT_NEAR(ball->position().z, 4, 1e-4) << stepsPerSecond;
  }
}

TEST_F(RigidBodyTest, GravityOffKeepsTheVelocityAndA2DBodyMovesToItsPointOnce) {
  SceneObject* floating = nullptr;
  SceneObject* dragged = nullptr;
  start([&](World& world) {
    floating = &world.createObject("floating");
    auto& body = floating->addComponent<engine::RigidBody3D>();
    body.useGravity = false;
    body.velocity = {6, 0, 0};
    dragged = &world.createObject("dragged");
    dragged->addComponent<engine::RigidBody2D>().velocity = {0, 60};
  });
  dragged->getComponent<engine::RigidBody2D>()->movePosition({3, 4});
  stepFrames(1);
  // The requested point replaces that frame's motion: y is 4, not 4 plus a step of velocity.
  EXPECT_EQ(dragged->position(), (engine::Vec3{3, 4, 0}));
  stepFrames(1);
  // The request is used up, so velocity counts again: 60 a second over a frame of 1/60 adds 1. The
  // floating body has moved for both frames, 6 * 2/60 = 0.2.
  EXPECT_NEAR(dragged->position().y, 5, 1e-4);
  EXPECT_NEAR(floating->position().x, 0.2f, 1e-5);
  EXPECT_NEAR(floating->position().y, 0, 1e-6);
}
