#include "platform/headless/HeadlessBackend.h"

#include "engine/Runtime.h"
#include "platform/headless/Replay.h"

namespace headless {

void HeadlessBackend::step(engine::Runtime& runtime) {
  const std::uint64_t frame = runtime.time().frame + 1;
  const auto scripted = script_.eventsAt(frame);
  frameEvents_.assign(scripted.begin(), scripted.end());
  if (monkey_) monkey_->eventsFor(frame, runtime.world(), runtime.application().screenSize(), frameEvents_);
  if (recorder_ != nullptr) recorder_->record(frameEvents_);
  runtime.step(kStep, [this, &runtime](engine::Input& input) {
    for (const ScriptedEvent& event : frameEvents_) applyEvent(event, input, runtime.application());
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
