#include "platform/headless/HeadlessBackend.h"

#include "engine/Runtime.h"

namespace headless {

void HeadlessBackend::step(engine::Runtime& runtime) {
  runtime.input().beginFrame();
  script_.apply(runtime.time().frame + 1, runtime.input());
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
