// The game clock, sampled once per frame.
#pragma once

#include <cstdint>

namespace engine {

// Game times are compared with a tolerance far below one frame, so that
// sixty steps of 1/60 s count as one second.
inline constexpr double kTimeTolerance = 1e-9;

struct GameTime {
  std::uint64_t frame = 0;      // 0 while the first scene is built
  double time = 0;              // game seconds since start (scaled)
  float deltaTime = 0;          // this frame's game-time step
  float timeScale = 1;          // 0 freezes waits, delayed calls, tweens and bodies
  double unscaledTime = 0;      // real seconds since start, for what ignores the scale
  float unscaledDeltaTime = 0;  // this frame's real step: the console's pace, which a pause does not stop

  void advance(float realStep) {
    ++frame;
    unscaledDeltaTime = realStep;
    unscaledTime += realStep;
    deltaTime = realStep * timeScale;
    time += deltaTime;
  }
};

}  // namespace engine
