// A script of input events for headless runs, one event a line:
//   FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME key NAME
// in viewport pixels, origin bottom-left; "#" starts a comment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Vec.h"

namespace headless {

struct ScriptedEvent {
  enum class Kind { Down, Move, Up, Key };
  std::uint64_t frame = 0;
  Kind kind = Kind::Down;
  engine::Vec2 position;
  engine::Key key = engine::Key::Space;
};

class InputScript {
 public:
  // Throws std::runtime_error naming the line of the first malformed event.
  static InputScript parse(const std::string& text, const std::string& sourceName);
  static InputScript load(const std::filesystem::path& file);

  // Feeds the events of `frame` into the input state, in script order.
  void apply(std::uint64_t frame, engine::Input& input) const;
  const std::vector<ScriptedEvent>& events() const { return events_; }

 private:
  std::vector<ScriptedEvent> events_;  // sorted by frame, stable
};

}  // namespace headless
