// Screen elements and their pointer notifications.
//
// A PointerTarget is a component with an area on the screen overlay; a
// PointerHandler is a component that wants to hear about presses. The down
// goes to the handler object of the topmost target under the pointer (the
// target's object or its nearest ancestor with a handler); the up goes to
// that same object wherever the pointer is; a click follows only when the
// pointer is lifted over that same object.
#pragma once

#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

class Input;
class SceneObject;
class World;

struct PointerEvent {
  Vec2 position;  // viewport pixels, origin bottom-left
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onPointerClick(const PointerEvent&) {}
};

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  virtual bool hitTest(Vec2 position) const = 0;
  // Larger is drawn later, on top.
  virtual int pointerOrder() const = 0;
};

// Whether a component of `object` hears about presses.
bool hasPointerHandler(const SceneObject& object);

// Frame order step 5.
class PointerRouter {
 public:
  void dispatch(World& world, const Input& input);
  // Whether the latest press went down on a handler, from its down until the
  // next press: what the interface takes, the game under it leaves alone.
  bool pressTaken() const { return pressTaken_; }

 private:
  ObjectRef pressed_;
  bool pressTaken_ = false;
};

}  // namespace engine
