#include "platform/headless/HeadlessBackend.h"

#include "engine/Runtime.h"

namespace headless {

void HeadlessBackend::step(engine::Runtime& runtime) {
  const std::uint64_t frame = runtime.time().frame + 1;
  runtime.step(kStep, [this, frame](engine::Input& input) { script_.apply(frame, input); });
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
