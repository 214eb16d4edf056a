// The base of every component class of which a scene holds exactly one.
//
// T::Instance() finds the first active T of the loaded scenes on demand and
// keeps it until a T is destroyed (any T, not only the kept one), so the
// search runs only the first time and after a scene change; otherwise an
// access costs one destroyed-check.
#pragma once

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

// The current runtime's world, or none when no runtime exists: declared
// here so that a singleton's header does not pull in the whole runtime.
World* currentWorld();

template <class T>
class Singleton : public ComponentOf<T> {
 public:
  static T* Instance() {
    World* world = instance_ ? nullptr : currentWorld();
    if (world) instance_ = Ref<T>(world->template findFirstActive<T>());
    return instance_.get();
  }

  ~Singleton() override { instance_.reset(); }

 protected:
  Singleton() = default;
  Singleton(const Singleton& other) : ComponentOf<T>(other) {}

 private:
  static inline Ref<T> instance_;
};

}  // namespace engine
