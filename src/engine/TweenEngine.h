// Delayed calls and tweens, in game time.
//
// A delayed call is a tween with only a completion. Every tween belongs to
// the scene that was active when it started and dies with it; a tween bound
// to an object dies with that object, so no callback ever runs against a
// destroyed object. Stopping a component's sequences leaves tweens alone.
// Identifiers are never reused, so cancelling an unknown, finished or 0
// identifier cancels nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/GameTime.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

using TweenId = std::uint64_t;

class TweenEngine {
 public:
  using Action = std::function<void()>;
  using Step = std::function<void(float value)>;

  explicit TweenEngine(const GameTime& clock) : clock_(clock) {}

  // The scene new tweens belong to (the active scene), as a serial number.
  void setCurrentScene(std::uint64_t sceneSerial) { currentScene_ = sceneSerial; }

  TweenId delayedCall(float seconds, Action action, const ObjectRef& bound = {});
  // Moves the target's local position to `to` with a linear ease.
  TweenId moveLocal(const ObjectRef& target, Vec3 to, float seconds, Action onComplete = {});
  TweenId tweenValue(float from, float to, float seconds, Step onStep, Action onComplete = {},
                     const ObjectRef& bound = {});

  void cancel(TweenId id);
  void cancelScene(std::uint64_t sceneSerial);
  bool isRunning(TweenId id) const;
  std::size_t runningCount() const;

  // Frame order step 7. Tweens started during this call first move next frame.
  void update();

  void clear() { tweens_.clear(); }

 private:
  enum class Kind { Delay, MoveLocal, Value };
  struct Tween {
    TweenId id = 0;
    Kind kind = Kind::Delay;
    std::uint64_t scene = 0;
    bool bound = false;
    ObjectRef target;
    double startedAt = 0;
    float duration = 0;
    Vec3 fromPosition, toPosition;
    float fromValue = 0, toValue = 0;
    Step onStep;
    Action onComplete;
    bool dead = false;
  };

  TweenId add(Tween tween);
  static bool finishedAt(const Tween& tween, double now);
  // Whether advancing the tween calls any of its callbacks.
  static bool callsOut(const Tween& tween, double now);
  // Returns false once the tween is finished.
  bool advance(Tween& tween, double now);

  std::vector<Tween> tweens_;
  TweenId nextId_ = 1;
  const GameTime& clock_;
  std::uint64_t currentScene_ = 0;
};

}  // namespace engine
