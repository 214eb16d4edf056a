/*
 * Turns a frame's pointer input into down, up and click calls on components. A press picks the
 * topmost active target under the pointer, climbs from its object to the nearest one with a
 * handler, and keeps that object in pressed_. The release goes to the kept object, and a second
 * lookup at the release position decides whether a click follows.
 */
#include "engine/Pointer.h"

#include "engine/Failure.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {
namespace {

// The object that hears about a press at `position`, or null.
SceneObject* handlerObjectAt(const World& world, Vec2 position) {
  const PointerTarget* top = nullptr;
  const Component* topComponent = nullptr;
  for (const auto& [component, target] : world.pointerTargets()) {
    if (!component->isActive() || !target->hitTest(position)) continue;
    // The >= lets the later target in the world's list win when two share the same order.
    if (top == nullptr || target->pointerOrder() >= top->pointerOrder()) {
      top = target;
      topComponent = component;
    }
  }
  for (SceneObject* object = topComponent != nullptr ? &topComponent->object() : nullptr; object != nullptr;
       object = object->parent())
    if (hasPointerHandler(*object)) return object;
  return nullptr;
}

template <class Notify>
void notify(SceneObject& object, Notify call) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component& component = object.componentAt(i);
    auto* handler = dynamic_cast<PointerHandler*>(&component);
    if (handler == nullptr) continue;
    // Caught per handler, so one that throws is reported and the object's other handlers still get
    // the event.
    try {
      call(*handler);
    } catch (...) {
      reportCurrentException("pointer handler of " + component.typeName());
    }
  }
}

}  // namespace

bool hasPointerHandler(const SceneObject& object) {
  for (std::size_t i = 0; i < object.componentCount(); ++i)
    if (dynamic_cast<const PointerHandler*>(&object.componentAt(i)) != nullptr) return true;
  return false;
}

void PointerRouter::dispatch(World& world, const Input& input) {
  const PointerEvent event{input.pointerPosition()};
  if (input.pointerPressed()) {
    // Cleared first, so a press that hits no handler leaves no earlier object to receive the next
    // release.
    pressed_ = {};
    pressTaken_ = false;
    if (SceneObject* object = handlerObjectAt(world, event.position)) {
      pressTaken_ = true;
      pressed_ = *object;
      notify(*object, [&](PointerHandler& handler) { handler.onPointerDown(event); });
    }
  }
  // Comes after the press, so a press and release within one frame still give down, up and click
  // in order.
  if (input.pointerReleased() && pressed_) {
    SceneObject* pressed = pressed_.get();
    pressed_ = {};
    notify(*pressed, [&](PointerHandler& handler) { handler.onPointerUp(event); });
    // Looked up after the up calls, so whatever they moved or deactivated already counts.
    if (handlerObjectAt(world, event.position) == pressed)
      notify(*pressed, [&](PointerHandler& handler) { handler.onPointerClick(event); });
  }
}

}  // namespace engine
