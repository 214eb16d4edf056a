// The headless backend: fixed 1/60 s steps as fast as the CPU allows, input
// from a script, no window and no audio device.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/headless/InputScript.h"

namespace engine {
class Runtime;
}

namespace headless {

class HeadlessBackend {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  explicit HeadlessBackend(InputScript script = {}) : script_(std::move(script)) {}

  // Steps until `frames` frames have run (all of them when empty) or the
  // game asks to quit; returns the number of frames run.
  std::uint64_t run(engine::Runtime& runtime, std::optional<std::uint64_t> frames);
  // Steps one frame.
  void step(engine::Runtime& runtime);

 private:
  InputScript script_;
};

}  // namespace headless
