// A script of input events for headless runs, one event a line:
//   FRAME down X Y | FRAME move X Y | FRAME up X Y | FRAME key NAME
//   FRAME finger-down ID X Y | FRAME finger-move ID X Y | FRAME finger-up ID X Y
//   FRAME focus-lost | FRAME resize W H
// in viewport pixels, origin bottom-left; "#" starts a comment. A line
//   FRAME step SECONDS
// sets the time step of that frame and of the frames after it (a window's
// steps are real time); before the first, every step is 1/60 s.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/InputEvent.h"

namespace headless {

using ScriptedEvent = engine::InputEvent;

inline constexpr float kFixedStep = 1.0f / 60.0f;  // seconds, the step of a frame no step line sets

// The event as a script line (without the newline); parsing it gives the
// same event back.
std::string formatEvent(const ScriptedEvent& event);
// The step line of `frame`, read back as exactly `seconds`.
std::string formatStep(std::uint64_t frame, float seconds);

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
  // The time step of `frame`, in seconds.
  float stepAt(std::uint64_t frame) const;
  // The last frame an event or a step line names; 0 for an empty script.
  std::uint64_t lastFrame() const;

 private:
  struct StepChange {
    std::uint64_t frame;
    float seconds;
  };

  std::vector<ScriptedEvent> events_;  // sorted by frame, stable
  std::vector<StepChange> steps_;      // sorted by frame, the last of a frame counting
};

}  // namespace headless
