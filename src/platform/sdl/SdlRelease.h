// Quits SDL subsystems, and SDL itself once none is left running, so SDL's
// own state (hints, driver lists) is freed too.
#pragma once

#include <SDL.h>

namespace sdl {

inline void releaseSdl(Uint32 subsystems) {
  if (subsystems != 0) SDL_QuitSubSystem(subsystems);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

}  // namespace sdl
