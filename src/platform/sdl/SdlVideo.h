// SDL's video and event subsystems for the window, and nothing more:
// joystick and haptics cost up to seconds at start, and audio is started
// by the audio device on its own, so its failure stays silent and local.
// Sets the hints that keep one tap from counting twice.
#pragma once

namespace sdl {

class SdlVideo {
 public:
  SdlVideo();  // throws std::runtime_error when there is no display
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace sdl
