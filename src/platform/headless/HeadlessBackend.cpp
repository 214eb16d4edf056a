/*
 * Runs the game frame by frame: each step gathers the frame's events, passes them to the recorder
 * if there is one, and then steps the runtime, which takes them in through a callback.
 */
#include "platform/headless/HeadlessBackend.h"

#include "engine/Runtime.h"

namespace headless {

void HeadlessBackend::step(engine::Runtime& runtime) {
  // Time still holds the last frame run, so a count of 0 asks for the events of frame 1.
  const std::uint64_t frame = runtime.time().frame + 1;
  const auto scripted = script_.eventsAt(frame);
  frameEvents_.assign(scripted.begin(), scripted.end());
  if (monkey_) monkey_->eventsFor(frame, runtime.world(), runtime.application().screenSize(), frameEvents_);
  const float seconds = script_.stepAt(frame);
  // Recorded before the step, so a frame that fails is in the recording too.
  if (recorder_ != nullptr) recorder_->record(frame, seconds, frameEvents_);
  runtime.step(seconds, [this, &runtime](engine::Input& input) {
    for (const ScriptedEvent& event : frameEvents_) engine::applyInputEvent(event, input, runtime.application());
  });
}

std::uint64_t HeadlessBackend::run(engine::Runtime& runtime, std::optional<std::uint64_t> frames) {
  std::uint64_t ran = 0;
  while ((!frames || ran < *frames) && !runtime.application().quitRequested()) {
    step(runtime);
    ++ran;
  }
  return ran;
}

}  // namespace headless
