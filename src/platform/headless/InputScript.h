// A script of input events for headless runs, one event a line:
//   FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME key NAME
//   FRAME focus-lost | FRAME resize W H
// in viewport pixels, origin bottom-left; "#" starts a comment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Vec.h"

namespace engine {
class Application;
}

namespace headless {

struct ScriptedEvent {
  enum class Kind { Down, Move, Up, Key, FocusLost, Resize };
  std::uint64_t frame = 0;
  Kind kind = Kind::Down;
  engine::Vec2 position;
  engine::Key key = engine::Key::Space;
  engine::Size size;  // the viewport's new size, for Resize
};

// The event as a script line (without the newline); parsing it gives the
// same event back.
std::string formatEvent(const ScriptedEvent& event);

// Feeds a pointer or key event into the input state; a focus loss or a
// resize goes to the application, as the window backend's would.
void applyEvent(const ScriptedEvent& event, engine::Input& input, engine::Application& application);

// The text of a script file (an input script, a replay), read as every
// outside file is, up to hours of recorded play; throws std::runtime_error,
// "FILE: why", for anything else.
std::string readScriptFile(const std::filesystem::path& file);

class InputScript {
 public:
  // Throws std::runtime_error naming the line of the first malformed event;
  // `firstLine` is the number of the text's first line in its source.
  static InputScript parse(const std::string& text, const std::string& sourceName, int firstLine = 1);
  static InputScript load(const std::filesystem::path& file);

  // The events of `frame`, in script order.
  std::span<const ScriptedEvent> eventsAt(std::uint64_t frame) const;
  const std::vector<ScriptedEvent>& events() const { return events_; }

 private:
  std::vector<ScriptedEvent> events_;  // sorted by frame, stable
};

}  // namespace headless
