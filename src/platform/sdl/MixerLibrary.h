// SDL2_mixer, loaded when the audio device opens rather than when the
// program starts: the library and the codecs it links are most of the
// libraries the loader would otherwise map before the first frame. The
// browser build links it, and there these are its own functions.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace sdl {

struct MixerLibrary {
  // The process's, loaded on first use and kept; null, with the reason in
  // `why`, when it cannot be.
  static const MixerLibrary* load(std::string& why);

  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_MasterVolume) MasterVolume = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannel) PlayChannel = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_ExpireChannel) ExpireChannel = nullptr;
};

}  // namespace sdl
