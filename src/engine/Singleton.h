// The base of every component class of which a scene holds exactly one.
//
// T::Instance() finds the first active T of the loaded scenes on demand and
// keeps it until a T is destroyed (any T, not only the kept one), so the
// search runs only the first time and after a scene change; otherwise an
// access costs one destroyed-check.
#pragma once

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

template <class T>
class Singleton : public ComponentOf<T> {
 public:
  static T* Instance() {
    if (!instance_ && Runtime::exists()) instance_ = Ref<T>(Runtime::current().world().template findFirstActive<T>());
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
