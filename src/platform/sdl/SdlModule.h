// On the desktop the window and the drawing through SDL (rasterising, text,
// snapshots) are a module of their own, loaded when a window opens or a
// first picture is drawn offscreen, so that SDL2, SDL_image, SDL_ttf and the
// many libraries they link weigh on no run that draws nothing. The browser
// build links it in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/RgbImage.h"
#include "engine/ScreenCapture.h"
#include "engine/Vec.h"

namespace engine {
class InputRecorder;
struct InputEvent;
class Runtime;
class World;
}  // namespace engine

namespace sdl {

struct WindowSettings;

// Offscreen drawing, as a headless run sees it.
class Canvas : public engine::ScreenCapture {
 public:
  // False when there is nowhere to draw.
  virtual bool draw(const engine::World& world) = 0;
  // The viewport as last drawn.
  virtual std::optional<engine::RgbImage> read() const = 0;
};

// The game in a window, as the program sees it.
class Window {
 public:
  virtual ~Window() = default;

  // Steps until `frames` frames have run (all of them when empty), the
  // window is closed or the game quits; returns the number of frames run.
  // In the browser it only hands the frames to the page's loop, and never
  // returns.
  virtual std::uint64_t run(std::optional<std::uint64_t> frames) = 0;

  // Takes each frame's real step and input events before they are fed, so
  // that the run replays headless; it must outlive the run.
  virtual void setRecorder(engine::InputRecorder* recorder) = 0;
  // A recorded run's time step and input events of a frame, which it puts
  // into `events`.
  using RecordedFrames = std::function<float(std::uint64_t frame, std::vector<engine::InputEvent>& events)>;
  // Plays a recorded run back: each frame takes its step and events, paced
  // in real time, and the window's own input is dropped (closing the window
  // still ends the run).
  virtual void playBack(RecordedFrames recorded) = 0;
  // A match whose frames wait on something outside the window (the other
  // player's turn, over the network): before each frame `gate` takes the
  // window's events for it, which it may change, and gives the frame's time
  // step; or nothing, and the game is held at its frame: the frame's events
  // are dropped and the picture only drawn again. It must outlive the run.
  using FrameGate = std::function<std::optional<float>(std::uint64_t frame, std::vector<engine::InputEvent>& events)>;
  virtual void gateFrames(FrameGate gate) = 0;
};

struct SdlModule {
  // `surface` pixels; the 9:16 viewport is letterboxed inside.
  std::unique_ptr<Canvas> (*makeCanvas)(engine::Size surface);
  // Throws std::runtime_error without a display.
  std::unique_ptr<Window> (*openWindow)(engine::Runtime& runtime, const WindowSettings& settings);
};

// In lib/cuptoss beside the installed program's bin/, or in a build tree
// beside the program (or a link to it there).
inline constexpr const char* kSdlModuleFile = "cuptoss-sdl.so";

}  // namespace sdl

// The module's one entry; what it returns lives as long as the process.
extern "C" const sdl::SdlModule* cuptossSdlModule();
