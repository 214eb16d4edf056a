// The window backend: the game in a window (in the browser, the page's
// canvas), input from the mouse, touch and keys, sound through SDL2_mixer,
// frames paced at 60 a second. A frame is drawn and presented only when its
// picture can differ from the last one shown; the others step the game and
// make ahead the texts it may show later. F11 toggles fullscreen. A
// minimised window waits for events instead of stepping the game. The audio
// device opens once the first frame is shown.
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
#include "platform/sdl/SdlModule.h"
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

class WindowBackend : public Window {
 public:
  // Throws std::runtime_error without a display.
  explicit WindowBackend(engine::Runtime& runtime, const WindowSettings& settings = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  std::uint64_t run(std::optional<std::uint64_t> frames) override;
  void setRecorder(engine::InputRecorder* recorder) override { recorder_ = recorder; }
  void playBack(RecordedFrames recorded) override { recorded_ = std::move(recorded); }
  void gateFrames(FrameGate gate) override { gate_ = std::move(gate); }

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
