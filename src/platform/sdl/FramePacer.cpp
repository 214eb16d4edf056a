/*
 * Each frame calls beginFrame, which moves the deadline on one period, then waitForNextFrame,
 * which sleeps until it.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>
#include <thread>

namespace sdl {

float FramePacer::beginFrame() {
  const Clock::time_point now = Clock::now();
  const bool first = lastBegin_ == Clock::time_point{};
  const float step = first ? static_cast<float>(1.0 / kFramesPerSecond)
                           : std::chrono::duration<float>(now - lastBegin_).count();
  lastBegin_ = now;
  if (first) due_ = now;
  due_ += kPeriod;
  return std::clamp(step, 0.0f, kLongestStep);
}

void FramePacer::waitForNextFrame() {
  const Clock::time_point now = Clock::now();
  // Less than a period late, the deadline stands: the sleep returns at once and the next frame
  // gets less time.
  if (now > due_ + kPeriod) {
    due_ = now;  // too late to catch up
    return;
  }
  std::this_thread::sleep_until(due_);
}

void FramePacer::restart() { lastBegin_ = {}; }

}  // namespace sdl
