// The base of every scene component, and the callbacks the runtime makes.
//
// Life cycle (the frame order itself is written down in Runtime.h):
// - onCreate: once, when the component is on an active object: at once when
//   added to one (after the whole scene or clone is built, when it is part
//   of a build), or when its object first becomes active.
// - onStart: once, before the first onUpdate, only while the object is active.
// - onUpdate: every frame while the object is active in the hierarchy.
// - onDestroy: when the object is destroyed, if onCreate ran.
// - onApplicationQuit: when the program ends, before the last destruction.
// - onGui: in every immediate-mode pass while the object is active.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Sequence.h"
#include "engine/TweenEngine.h"

namespace engine {

class ImmediateGui;
class SceneObject;
class Runtime;
class World;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  // A copy (made when a template is cloned) shares no runtime state.
  Component(const Component&) {}
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *owner_; }
  Runtime& runtime() const;
  bool isActive() const;  // the object is active in the hierarchy

  // Starts a sequence owned by this component; it runs at once up to its
  // first wait. Logged and dropped when the object is not active.
  void startSequence(Sequence sequence);
  void stopAllSequences();

  // A delayed call in game time bound to this component's object: it never
  // runs once the object is destroyed or its scene is left.
  TweenId delayedCall(float seconds, std::function<void()> action);

  // The class name, for failure reports.
  std::string typeName() const;

  virtual std::unique_ptr<Component> clone() const = 0;

 protected:
  virtual void onCreate() {}
  virtual void onStart() {}
  // The default tells the runtime that this class has nothing to do each
  // frame, so its components leave the update walk after their first call.
  virtual void onUpdate() { updatesEachFrame_ = false; }
  virtual void onDestroy() {}
  virtual void onApplicationQuit() {}
  // As with onUpdate, the default takes the class out of the pass.
  virtual void onGui(ImmediateGui&) { drawsGui_ = false; }

 private:
  friend class World;
  friend class SceneObject;
  template <class T>
  friend class Ref;

  SceneObject* owner_ = nullptr;
  std::uint64_t serial_ = 0;     // creation order across the runtime
  std::uint32_t slot_ = 0;       // place on its object
  std::size_t orderIndex_ = 0;   // place in the runtime's walk list
  std::size_t updateIndex_ = 0;  // place in the runtime's update list
  bool updatesEachFrame_ = true;
  bool drawsGui_ = true;
  bool inUpdateWalk_ = false;
  bool created_ = false;
  bool started_ = false;
};

// Gives a component class its clone by copy construction.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
