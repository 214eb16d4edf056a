// The ball of one throw: created hidden at the thrower's start point by the
// spawner, shown and launched when the throw is released. It flies a
// ballistic arc under a strong gravity, shrinks or grows to suggest
// distance, decides its landing by time rather than by collision, sinks or
// rebounds, fades out and reports the landing to the match controller.
#pragma once

#include "engine/Ref.h"
#include "engine/RigidBody.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vec.h"
#include "game/flight/BehavierController.h"
#include "game/model/Enumerations.h"

namespace game {

class BallController : public engine::ComponentOf<BallController, BehavierController> {
 public:
  struct LauchData {
    LauchData(engine::Vec3 velocity, float time) : InitialVelocity(velocity), timeToTagert(time) {}
    engine::Vec3 InitialVelocity;
    float timeToTagert;  // flight time in seconds
  };

  engine::Ref<engine::RigidBody3D> rigid;
  engine::Ref<engine::SpriteRenderer> Renderer;
  engine::ObjectRef SplashMark;  // templates of the marks a landing leaves
  engine::ObjectRef BounceMark;
  engine::ObjectRef SinkingBall;
  float h = 0;            // apex height above the launch height
  float gravity = -70;    // vertical gravity of every flight
  float scaleOld = 0;     // the sprite's scale x before any flight
  float endScale = 0;     // the scale the sprite heads for over the flight
  float TimeCount = 0;    // seconds from launch to the landing decision
  engine::Vec3 velocity;  // launch velocity, given again on a rebound

  void Lauch(engine::Vec3 target, float EndScale);
  LauchData CallculatorLaucherVelocity(engine::Vec3 target);
  // The share of the flight time after which the landing is decided.
  static float GetTimeCount(TurnType turnType);

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  engine::Sequence AnimationScaleRunTime(engine::Vec3 target);
  void CheckColliderCup(engine::Vec3 target);
  // `check` true: a miss, the ball rebounds.
  void BallBouncing(engine::Vec3 target, bool check);
  engine::Sequence AnimationFadeOut(engine::Vec3 target, float waitTime);
  void HoldOn();
};

}  // namespace game
