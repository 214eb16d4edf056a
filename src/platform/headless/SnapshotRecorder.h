// The snapshot of a headless run: the last frame, drawn offscreen at frame
// order step 9 by the same code as the window, written as a PNG of the
// viewport's size. Only that frame is drawn, so runs stay fast.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/sdl/SdlModule.h"

namespace engine {
class Runtime;
}

namespace headless {

class SnapshotRecorder {
 public:
  // `lastFrame` is the number of the run's last frame, when known; a frame
  // in which the game asks to quit is the last one too.
  SnapshotRecorder(engine::Runtime& runtime, sdl::Canvas& canvas, std::optional<std::uint64_t> lastFrame);
  ~SnapshotRecorder();
  SnapshotRecorder(const SnapshotRecorder&) = delete;
  SnapshotRecorder& operator=(const SnapshotRecorder&) = delete;

  // After the run: writes the frame (drawing the scenes as they stand when
  // no frame was drawn); false, with a log line, when it cannot.
  bool write(const std::filesystem::path& file);

 private:
  engine::Runtime& runtime_;
  sdl::Canvas& canvas_;
  std::optional<std::uint64_t> lastFrame_;
  bool drawn_ = false;
};

}  // namespace headless
