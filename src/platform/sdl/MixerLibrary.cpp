/*
 * Fills a table of SDL2_mixer function pointers, from the shared library at run time or from the
 * linked functions in the browser build. The work sits in a static initialiser, so it runs once
 * and its outcome, good or bad, is kept for later calls.
 */
#include "platform/sdl/MixerLibrary.h"

#include <SDL.h>

#include <optional>

namespace sdl {
namespace {

// Each function is named once below, for either way of finding it.
#ifdef __EMSCRIPTEN__
void* openLibrary(std::string&) { return nullptr; }  // linked in

#define CUPTOSS_MIXER_FUNCTION(name) mixer.name = &Mix_##name
#else
void* openLibrary(std::string& why) {
  void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (library == nullptr) why = SDL_GetError();
  return library;
}

// The caller's pointer type is deduced from the table's member, so the cast follows the
// declaration in the header.
template <typename Function>
bool bind(void* library, const char* name, Function& into) {
  into = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
  return into != nullptr;
}

// `Init` becomes the symbol "Mix_Init" and the member `Init`. The hidden return leaves bindAll()
// at the first symbol not found.
#define CUPTOSS_MIXER_FUNCTION(name) \
  if (!bind(library, "Mix_" #name, mixer.name)) return false
#endif

bool bindAll([[maybe_unused]] void* library, MixerLibrary& mixer) {
  CUPTOSS_MIXER_FUNCTION(Init);
  CUPTOSS_MIXER_FUNCTION(Quit);
  CUPTOSS_MIXER_FUNCTION(OpenAudio);
  CUPTOSS_MIXER_FUNCTION(CloseAudio);
  CUPTOSS_MIXER_FUNCTION(QuerySpec);
  CUPTOSS_MIXER_FUNCTION(AllocateChannels);
  CUPTOSS_MIXER_FUNCTION(MasterVolume);
  CUPTOSS_MIXER_FUNCTION(LoadWAV_RW);
  CUPTOSS_MIXER_FUNCTION(FreeChunk);
  CUPTOSS_MIXER_FUNCTION(PlayChannel);
  CUPTOSS_MIXER_FUNCTION(Playing);
  CUPTOSS_MIXER_FUNCTION(Volume);
  CUPTOSS_MIXER_FUNCTION(HaltChannel);
  CUPTOSS_MIXER_FUNCTION(ExpireChannel);
  return true;
}

#undef CUPTOSS_MIXER_FUNCTION

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& why) {
  static std::string failure;
  static const std::optional<MixerLibrary> mixer = []() -> std::optional<MixerLibrary> {
    void* library = openLibrary(failure);
    MixerLibrary found;
    // Tests the message and not the handle, because the browser build has a null handle without
    // any failure.
    if (!failure.empty()) return std::nullopt;
    if (!bindAll(library, found)) {
      failure = "SDL2_mixer lacks a function the game calls";
      return std::nullopt;
    }
    return found;
  }();
  why = failure;
  return mixer ? &*mixer : nullptr;
}

}  // namespace sdl
