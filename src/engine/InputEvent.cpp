/*
 * Maps each event kind to one call and passes only the fields that kind uses. The event's frame
 * number is not looked at, so the caller has to pick the frame.
 */
#include "engine/InputEvent.h"

#include "engine/Application.h"

namespace engine {

void applyInputEvent(const InputEvent& event, Input& input, Application& application) {
  // Without a default case, a compiler that warns about unhandled enumerators can point out a new
  // kind.
  switch (event.kind) {
    case InputEvent::Kind::Down: input.pointerDown(event.position); break;
    case InputEvent::Kind::Move: input.pointerMove(event.position); break;
    case InputEvent::Kind::Up: input.pointerUp(event.position); break;
    case InputEvent::Kind::FingerDown: input.fingerDown(event.finger, event.position); break;
    case InputEvent::Kind::FingerMove: input.fingerMove(event.finger, event.position); break;
    case InputEvent::Kind::FingerUp: input.fingerUp(event.finger, event.position); break;
    case InputEvent::Kind::Key: input.keyDown(event.key); break;
    case InputEvent::Kind::FocusLost: application.noteFocusLost(); break;
    case InputEvent::Kind::Resize: application.setScreenSize(event.size); break;
  }
}

}  // namespace engine
