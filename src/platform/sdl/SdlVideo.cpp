#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/SdlRelease.h"

namespace sdl {

SdlVideo::SdlVideo() {
  // No mouse events made up from touches, and no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // Without a display SDL falls back on drivers that show nothing; those
  // are used only when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    releaseSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw std::runtime_error("cannot open a window: no display found");
  }
}

SdlVideo::~SdlVideo() { releaseSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

}  // namespace sdl
