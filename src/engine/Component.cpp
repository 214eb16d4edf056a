/*
 * Forwards a component's sequences and delayed calls to the engines of the current runtime,
 * passing the component or its object along as the one they belong to.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/OperatingSystem.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {

Runtime& Component::runtime() const { return Runtime::current(); }

bool Component::isActive() const { return owner_ != nullptr && owner_->activeInHierarchy(); }

void Component::startSequence(Sequence sequence) {
  if (!isActive()) {
    Log::write("sequence of " + typeName() + " not started: \"" + owner_->name() + "\" is inactive");
    return;
  }
  runtime().sequences().start(*this, std::move(sequence));
}

void Component::stopAllSequences() { runtime().sequences().stopAll(*this); }

TweenId Component::delayedCall(float seconds, std::function<void()> action) {
  return runtime().tweens().delayedCall(seconds, std::move(action), ObjectRef(object()));
}

// typeid of the dereferenced pointer looks up the dynamic type, so a call through a Component
// reference still names the derived class.
std::string Component::typeName() const { return os::typeName(typeid(*this)); }

}  // namespace engine
