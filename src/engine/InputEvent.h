// One input event as a backend feeds it to the game: the window's from its
// devices, the headless backend's from a script or a replay. Both feed it
// the same way, so a recorded window run replays headless exactly.
#pragma once

#include <cstdint>
#include <span>

#include "engine/Input.h"
#include "engine/Vec.h"

namespace engine {

class Application;

struct InputEvent {
  enum class Kind { Down, Move, Up, FingerDown, FingerMove, FingerUp, Key, FocusLost, Resize };
  std::uint64_t frame = 0;  // the frame it is fed in
  Kind kind = Kind::Down;
  Vec2 position;   // viewport pixels, origin bottom-left
  int finger = 0;  // for the finger kinds
  Key key = Key::Space;
  Size size;  // the viewport's new size, for Resize
};

// Pointer, finger and key events go into the input state; a focus loss or
// a resize goes to the application.
void applyInputEvent(const InputEvent& event, Input& input, Application& application);

// Takes each frame's time step and input events before they are fed.
class InputRecorder {
 public:
  virtual ~InputRecorder() = default;
  virtual void record(std::uint64_t frame, float step, std::span<const InputEvent> events) = 0;
};

}  // namespace engine
