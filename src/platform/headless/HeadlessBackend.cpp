#include "platform/headless/HeadlessBackend.h"

#include "engine/Runtime.h"
#include "platform/headless/Replay.h"

namespace headless {

void HeadlessBackend::step(engine::Runtime& runtime) {
  runtime.input().beginFrame();
  const std::uint64_t frame = runtime.time().frame + 1;
  const auto scripted = script_.eventsAt(frame);
  frameEvents_.assign(scripted.begin(), scripted.end());
  if (monkey_) monkey_->eventsFor(frame, runtime.world(), runtime.application().screenSize(), frameEvents_);
  if (recorder_ != nullptr) recorder_->record(frameEvents_);
  for (const ScriptedEvent& event : frameEvents_) applyEvent(event, runtime.input(), runtime.application());
  if (feeder_) feeder_(runtime.input());
  runtime.step(kStep);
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
