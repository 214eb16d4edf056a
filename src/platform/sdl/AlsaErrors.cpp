#include "platform/sdl/AlsaErrors.h"

#include <SDL.h>

namespace sdl {

#ifdef __EMSCRIPTEN__
void silenceAlsaErrors() {}
#else
namespace {

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaErrors() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  // SDL loads the same library by the same name, so it shares the handler;
  // the library stays loaded, as SDL keeps it too.
  static void* const alsa = SDL_LoadObject("libasound.so.2");
  if (alsa == nullptr) {
    SDL_ClearError();  // no ALSA is no fault of the audio device's
    return;
  }
  if (auto set = reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")))
    set(&ignoreAlsaError);
}
#endif

}  // namespace sdl
