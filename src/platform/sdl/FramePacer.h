// Paces frames at a fixed rate by the clock, whatever the display's refresh
// rate: sleeps until the next frame is due. After a stall (a slow frame, a
// minimised window) it starts afresh rather than rushing to catch up.
#pragma once

#include <chrono>

namespace sdl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kFramesPerSecond = 60;
  static constexpr float kLongestStep = 0.1f;  // seconds a frame may advance the game

  // Real seconds since the previous frame began (the first: one period).
  float beginFrame();
  void waitForNextFrame();
  // After a pause: the next frame is one period away, and short.
  void restart();

 private:
  static constexpr Clock::duration kPeriod =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kFramesPerSecond));

  Clock::time_point due_{};
  Clock::time_point lastBegin_{};
};

}  // namespace sdl
