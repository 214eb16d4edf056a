// Input scripts are typed by people: any text gives a script that can be
// played into the input state, or a runtime_error naming the line.
#include <stdexcept>
#include <string>

#include "engine/Application.h"
#include "engine/Input.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/InputScript.h"
#include "platform/sdl/FramePacer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  headless::InputScript script;
  try {
    script = headless::InputScript::parse(std::string(fuzzing::text(data, size)), "input");
  } catch (const std::runtime_error&) {
    return 0;
  }
  engine::Input input;
  engine::Application application{{}};
  const auto& events = script.events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i == 0 || events[i].frame != events[i - 1].frame) {
      input.beginFrame();
      for (const headless::ScriptedEvent& event : script.eventsAt(events[i].frame))
        engine::applyInputEvent(event, input, application);
    }
    fuzzing::require(i == 0 || events[i].frame >= events[i - 1].frame, "events come in frame order");
    const float step = script.stepAt(events[i].frame);
    fuzzing::require(step >= 0 && step <= sdl::FramePacer::kLongestStep, "steps lie in a frame's range");
  }
  return 0;
}
