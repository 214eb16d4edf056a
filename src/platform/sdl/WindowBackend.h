// The window backend: the game in a window (in the browser, the page's
// canvas), input from the mouse, touch and keys, sound through SDL2_mixer,
// frames paced at 60 a second. A frame is drawn and presented only when its
// picture can differ from the last one shown; the others only step the
// game. F11 toggles fullscreen. A minimised window
// waits for events instead of stepping the game. The audio device opens
// once the first frame is shown.
//
// It attaches its drawing, audio device, screen capture (and in the browser
// its share sheet) to the runtime on construction and takes them back on
// destruction, so the runtime must shut down before the backend goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/InputMapper.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/WindowSettings.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserShareSheet.h"
#else
#include "platform/sdl/DesktopShareSheet.h"
#endif

namespace engine {
class Runtime;
}

namespace sdl {

class WindowBackend {
 public:
  // Throws std::runtime_error without a display.
  explicit WindowBackend(engine::Runtime& runtime, const WindowSettings& settings = {});
  ~WindowBackend();
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Steps until `frames` frames have run (all of them when empty), the
  // window is closed or the game quits; returns the number of frames run.
  // In the browser it only hands the frames to the page's loop, and never
  // returns.
  std::uint64_t run(std::optional<std::uint64_t> frames);

  // Takes each frame's real step and input events before they are fed, so
  // that the run replays headless; it must outlive the run.
  void setRecorder(engine::InputRecorder* recorder) { recorder_ = recorder; }
  // A recorded run's time step and input events of a frame, which it puts
  // into `events`.
  using RecordedFrames = std::function<float(std::uint64_t frame, std::vector<engine::InputEvent>& events)>;
  // Plays a recorded run back: each frame takes its step and events, paced
  // in real time, and the window's own input is dropped (closing the window
  // still ends the run).
  void playBack(RecordedFrames recorded) { recorded_ = std::move(recorded); }
  // A match whose frames wait on something outside the window (the other
  // player's turn, over the network): before each frame `gate` takes the
  // window's events for it, which it may change, and gives the frame's time
  // step; or nothing, and the game is held at its frame: the frame's events
  // are dropped and the picture only drawn again. It must outlive the run.
  using FrameGate = std::function<std::optional<float>(std::uint64_t frame, std::vector<engine::InputEvent>& events)>;
  void gateFrames(FrameGate gate) { gate_ = std::move(gate); }

 private:
  // One frame: false when the game is to end.
  bool stepFrame();
  bool limitReached() const;
  // Handles the window's own events and keeps the game's for the next
  // frame that is stepped.
  void pollEvents();
  // The viewport's size in the window as it is now.
  engine::Size fitViewport();
  void openAudio();
  void waitWhileMinimised();

  engine::Runtime& runtime_;
  SdlVideo video_;
  GameWindow window_;
  std::unique_ptr<MixerAudioDevice> audio_;
  InputMapper input_;
  std::vector<engine::InputEvent> frameEvents_;  // polled for the next frame
  engine::InputRecorder* recorder_ = nullptr;
  RecordedFrames recorded_;
  FrameGate gate_;
  FramePacer pacer_;
  std::uint64_t framesRun_ = 0;
  bool drawn_ = false;  // by this frame's drawing step
  std::optional<std::uint64_t> frameLimit_;
  static constexpr std::uint64_t kUnpacedDrawEvery = 10;  // frames

  bool paced_;
  bool held_ = false;  // this frame's game, by the gate
#ifdef __EMSCRIPTEN__
  web::BrowserShareSheet shareSheet_;
#else
  DesktopShareSheet shareSheet_{runtime_, DesktopShareSheet::findDefaultOpener()};
#endif
};

}  // namespace sdl
