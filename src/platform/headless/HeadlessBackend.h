// The headless backend: fixed 1/60 s steps (or the script's own, recorded in
// a window) as fast as the CPU allows, input from a script and from a
// monkey, no window and no audio device.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/headless/InputScript.h"
#include "platform/headless/Monkey.h"

namespace engine {
class InputRecorder;
class Runtime;
}  // namespace engine

namespace headless {

class HeadlessBackend {
 public:
  explicit HeadlessBackend(InputScript script = {}) : script_(std::move(script)) {}

  // Its events follow the script's in each frame.
  void setMonkey(std::optional<Monkey> monkey) { monkey_ = std::move(monkey); }
  // Takes every step and every event of the script and the monkey before it
  // is fed; it must outlive the run.
  void setRecorder(engine::InputRecorder* recorder) { recorder_ = recorder; }

  // Steps until `frames` frames have run (all of them when empty) or the
  // game asks to quit; returns the number of frames run.
  std::uint64_t run(engine::Runtime& runtime, std::optional<std::uint64_t> frames);
  // Steps one frame.
  void step(engine::Runtime& runtime);

 private:
  InputScript script_;
  std::optional<Monkey> monkey_;
  engine::InputRecorder* recorder_ = nullptr;
  std::vector<ScriptedEvent> frameEvents_;  // kept to spare an allocation a frame
};

}  // namespace headless
