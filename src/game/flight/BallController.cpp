/*
 * Carries one throw from release to removal. Lauch computes the start velocity and the landing
 * time, switches gravity on and starts a sequence that scales the sprite once per running frame.
 * When its timer runs out, that sequence checks the target against the cup list, and the result
 * picks the marks, the rebound or sinking, and the fade, then goes to the match. The turn is read
 * afresh at several of these steps, so a change of turn in mid-flight would judge the landing by
 * the other side's rules.
 */
#include "game/flight/BallController.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/flight/ImpactMark.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/opponent/EnemyController.h"
#include "game/player/ControlGame.h"
#include "game/player/PlayerController.h"
#include "game/sound/SoundNames.h"
#include "game/sound/SoundsController.h"

namespace game {
namespace {

// The flight timer advances by one nominal frame per frame of running game
// time, whatever the frame's real length.
constexpr float kFrameStep = 1.0f / 60.0f;
constexpr float kFramesPerSecond = 60;
// The player's ball stops shrinking below this scale.
constexpr float kSmallestPlayerScale = 0.2f;
// Targets above this height are hit at the opponent's depth.
constexpr float kFarSideHeight = 0.5f;
constexpr float kFarSideDepth = -1;
constexpr float kReboundFadeWait = 0.02f;
constexpr float kSinkFadeWait = 0.005f;
constexpr float kFadeStep = 0.3f;
constexpr float kFadeEnd = 0.05f;
constexpr float kFadeHide = 0.2f;

float sign(float value) { return value < 0 ? -1.0f : 1.0f; }

TurnType currentTurn() { return PagePlayController::Instance()->GetTurn(); }

}  // namespace

void BallController::onCreate() {
  rigid = object().getComponent<engine::RigidBody3D>();
  // Gravity stays off until Lauch, so the waiting ball does not fall from its start point.
  rigid->useGravity = false;
}

void BallController::onStart() {
  scaleOld = object().localScale().x;
  Renderer = object().getComponent<engine::SpriteRenderer>();
}

// For a flight of 0.8 s the landing is decided at 0.75 s for the player and at 0.79 s for the
// opponent, both just before the arc ends.
float BallController::GetTimeCount(TurnType turnType) { return turnType == TurnType::Player ? 0.9375f : 0.9875f; }

void BallController::Lauch(engine::Vec3 target, float EndScale) {
  endScale = EndScale;
  // The target is a copy, so the new depth reaches the arc and the landing marks but not the
  // caller's value.
  if (currentTurn() == TurnType::Player && target.y > kFarSideHeight) target.z = kFarSideDepth;
  runtime().physics().gravity = {0, gravity, 0};
  rigid->useGravity = true;
  // This call also sets TimeCount, which the sequence started below divides by, so it has to come
  // first.
  velocity = CallculatorLaucherVelocity(target).InitialVelocity;
  rigid->velocity = velocity;
  startSequence(AnimationScaleRunTime(target));
}

// Splits the arc at its apex and gives x and z the constant speed that covers their distance in
// the summed time. From y -3 to a target at y 1 under gravity -70, h is 6, the rise takes 0.41 s,
// the fall of 2 units takes 0.24 s, and the upward speed is about 29. Stores h and TimeCount on
// the way.
BallController::LauchData BallController::CallculatorLaucherVelocity(engine::Vec3 target) {
  const engine::Vec3 p = object().position();
  // Both formulas put the apex above the target, which keeps the value under the root for timeDown
  // positive.
  h = p.y < 0 ? std::fabs(target.y + 2 - p.y) : std::fabs(target.y + 1);
  const float timeUp = std::sqrt(-2 * h / gravity);
  const float timeDown = std::sqrt(2 * ((target.y - p.y) - h) / gravity);
  const float time = timeUp + timeDown;
  TimeCount = time * GetTimeCount(currentTurn());
  const float rise = std::sqrt(-2 * gravity * h) * -sign(gravity);
  const engine::Vec3 launch{(target.x - p.x) / time, rise, (target.z - p.z) / time};
  return LauchData(launch, time);
}

engine::Sequence BallController::AnimationScaleRunTime(engine::Vec3 target) {
  float timer = 0;
  co_await engine::NextFrame{};
  while (true) {
    // While game time stands still the ball hangs in the air, timer and all.
    if (runtime().time().deltaTime == 0) {
      co_await engine::NextFrame{};
      continue;
    }
    // Going from scale 1 to 0.4 with a TimeCount of 0.6 gives 1/60 per frame over about 36 frames.
    // The step is negative when the ball has to grow.
    const float step = (scaleOld - endScale) / TimeCount / kFramesPerSecond;
    const engine::Vec3 scale = object().localScale();
    // The limit is tested before the step, so the player's ball can end up to one step below it.
    if (currentTurn() != TurnType::Player || scale.x >= kSmallestPlayerScale)
      object().setLocalScale({scale.x - step, scale.y - step, scale.z});
    timer += kFrameStep;
    if (timer >= TimeCount) {
      // The result is on screen: the ball goes without a sound or a landing.
      if (ModelControl::MatchDecided()) {
        HoldOn();
        co_return;
      }
      SoundsController::Instance()->PlaySound(sounds::kBallLands, false);
      CheckColliderCup(target);
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void BallController::CheckColliderCup(engine::Vec3 target) {
  PagePlayController& match = *PagePlayController::Instance();
  ListPointController& points = *ListPointController::Instance();
  bool sinks = false;
  int reported = kNoCup;
  if (match.GetTurn() == TurnType::Enemy) {
    // The opponent chose his outcome before throwing; where the ball is does not matter.
    sinks = match.Enemy->throwingState == EnemyThrowingState::Hit &&
            points.CheckCupPlayerActive(match.Enemy->IndextHit);
    reported = points.Check(target);
  } else if (match.Player->aimControl == ControlArrow::ProcessBar) {
    // Here the cup reported is the one the player's aim chose. The position only serves to look up
    // whether a cup still stands, and that lookup also records the point CheckItemInCup compares
    // with later.
    reported = match.Player->indexTarget;
    sinks = reported != kNoCup && reported != ControlGame::kNearMiss &&
            points.CheckCupEnemyActive(points.Check(target));
  } else {
    reported = points.Check(target);
    sinks = reported != kNoCup && points.CheckCupEnemyActive(reported);
  }
  if (match.GetTurn() == TurnType::Player) match.Player->MarkLanding(target);
  // Whether the ball sinks is settled before CatchBall runs, so the ball reacts to the rack as it
  // stood on landing.
  BallBouncing(target, !sinks);
  match.CatchBall(reported);
}

void BallController::BallBouncing(engine::Vec3 target, bool check) {
  if (check) {
    engine::Log::debug("nay");
    // The rebound repeats the launch, upward speed included, from where the ball is now.
    rigid->velocity = velocity;
    if (BounceMark) ImpactMark::spawn(*BounceMark, target);
  } else {
    if (SplashMark) ImpactMark::spawn(*SplashMark, target);
    if (SinkingBall) {
      ImpactMark::spawn(*SinkingBall, object().position(), object().localScale().x);
      // What is left of the ball fades behind the cup's front too.
      if (const auto* sunk = SinkingBall->getComponent<engine::SpriteRenderer>())
        Renderer->sortingOrder = sunk->sortingOrder;
    }
  }
  startSequence(AnimationFadeOut(target, check ? kReboundFadeWait : kSinkFadeWait));
}

// Alpha runs 1, 0.7, 0.4, 0.1, and at 0.1 it is below kFadeHide, so the ball goes after three
// waits.
engine::Sequence BallController::AnimationFadeOut(engine::Vec3 /*target*/, float waitTime) {
  float alpha = 1;
  while (true) {
    Renderer->color.a = alpha;
    if (alpha < kFadeHide) {
      HoldOn();
      co_return;
    }
    co_await engine::Wait{waitTime};
    alpha -= kFadeStep;
    if (alpha <= kFadeEnd) co_return;
  }
}

void BallController::HoldOn() {
  // Destruction waits for the end of the frame, so hiding comes first to take the ball off the
  // screen at once.
  object().setActive(false);
  object().world().destroy(object());
}

}  // namespace game
