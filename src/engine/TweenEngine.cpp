/*
 * Runs delayed calls, moves and value tweens from one list. The starting methods fill in a Tween
 * and pass it to add, which stamps it with its id, scene and start time; update then advances the
 * live ones from the clock's time. Cancelling and finishing only set the dead mark, and the marked
 * ones are erased at the end of update, so that a cancel from a callback does not shift the list
 * under the walk.
 */
#include "engine/TweenEngine.h"

#include <algorithm>

#include "engine/Failure.h"
#include "engine/SceneObject.h"

namespace engine {

TweenId TweenEngine::add(Tween tween) {
  tween.id = nextId_++;
  tween.scene = currentScene_;
  tween.startedAt = clock_.time;
  tweens_.push_back(std::move(tween));
  return tweens_.back().id;
}

TweenId TweenEngine::delayedCall(float seconds, Action action, const ObjectRef& bound) {
  Tween tween;
  tween.kind = Kind::Delay;
  tween.duration = seconds;
  tween.onComplete = std::move(action);
  // Records whether an object was given at all, since the reference later reads as empty both for
  // a call without one and for a destroyed object.
  tween.bound = static_cast<bool>(bound);
  tween.target = bound;
  return add(std::move(tween));
}

TweenId TweenEngine::moveLocal(const ObjectRef& target, Vec3 to, float seconds, Action onComplete) {
  // Without a target nothing starts; 0 is an id that no tween gets, and cancel ignores it.
  if (!target) return 0;
  Tween tween;
  tween.kind = Kind::MoveLocal;
  tween.duration = seconds;
  tween.bound = true;
  tween.target = target;
  tween.fromPosition = target->localPosition();
  tween.toPosition = to;
  tween.onComplete = std::move(onComplete);
  return add(std::move(tween));
}

TweenId TweenEngine::tweenValue(float from, float to, float seconds, Step onStep, Action onComplete,
                                const ObjectRef& bound) {
  Tween tween;
  tween.kind = Kind::Value;
  tween.duration = seconds;
  tween.fromValue = from;
  tween.toValue = to;
  tween.onStep = std::move(onStep);
  tween.onComplete = std::move(onComplete);
  tween.bound = static_cast<bool>(bound);
  tween.target = bound;
  return add(std::move(tween));
}

void TweenEngine::cancel(TweenId id) {
  if (id == 0) return;
  for (Tween& tween : tweens_)
    if (tween.id == id) tween.dead = true;
}

void TweenEngine::cancelScene(std::uint64_t sceneSerial) {
  for (Tween& tween : tweens_)
    if (tween.scene == sceneSerial) tween.dead = true;
}

bool TweenEngine::isRunning(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [id](const Tween& tween) { return tween.id == id && !tween.dead; });
}

std::size_t TweenEngine::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const Tween& tween) { return !tween.dead; }));
}

bool TweenEngine::finishedAt(const Tween& tween, double now) {
  return now - tween.startedAt + kTimeTolerance >= tween.duration;
}

// Must cover each case in which advance runs a callback: update steps the other tweens in place,
// where a callback adding a tween could reallocate the list under the reference.
bool TweenEngine::callsOut(const Tween& tween, double now) {
  return (tween.kind == Kind::Value && tween.onStep) || (tween.onComplete && finishedAt(tween, now));
}

bool TweenEngine::advance(Tween& tween, double now) {
  if (tween.bound && !tween.target) return false;
  const double elapsed = now - tween.startedAt;
  const bool finished = finishedAt(tween, now);
  // A finished tween skips the division, which also covers a duration of 0. Going from 10 to 20
  // over 2 seconds, 0.5 seconds in, progress is 0.25 and the value 12.5.
  const float progress = finished ? 1.0f : static_cast<float>(elapsed / tween.duration);
  switch (tween.kind) {
    case Kind::Delay: break;
    case Kind::MoveLocal:
      tween.target->setLocalPosition(tween.fromPosition + (tween.toPosition - tween.fromPosition) * progress);
      break;
    case Kind::Value:
      if (tween.onStep) tween.onStep(tween.fromValue + (tween.toValue - tween.fromValue) * progress);
      break;
  }
  if (finished && tween.onComplete) tween.onComplete();
  return !finished;
}

void TweenEngine::update() {
  const double now = clock_.time;
  // Index walk over the tweens that existed before the walk: callbacks may
  // add tweens (which reallocates) or cancel them (which only marks them).
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (tweens_[i].dead) continue;
    // Most tweens wait, or move an object, calling nothing: only a
    // callback can add or cancel tweens, so those step in place.
    if (!callsOut(tweens_[i], now)) {
      tweens_[i].dead = !advance(tweens_[i], now);
      continue;
    }
    // Moved out, so the running callback survives a reallocation of the list. The slot keeps its
    // id, so cancel still finds this tween and marks it there.
    Tween current = std::move(tweens_[i]);
    bool keep = false;
    try {
      keep = advance(current, now);
    } catch (...) {
      // Here keep is still false, so a callback that throws ends its tween.
      reportCurrentException("tween callback");
    }
    // A callback may have cancelled this very tween.
    const bool cancelledMeanwhile = tweens_[i].dead;
    tweens_[i] = std::move(current);
    tweens_[i].dead = !keep || cancelledMeanwhile;
  }
  std::erase_if(tweens_, [](const Tween& tween) { return tween.dead; });
}

}  // namespace engine
