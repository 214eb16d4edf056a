/*
 * Plays each voice on a mixer channel and keeps, by channel number, a record of who holds it.
 * play() gets the decoded chunk, picks a channel and writes a new voice number there; the other
 * calls look that number up again, so a voice whose channel has been taken over is simply not
 * found. Looping is shared between setLoop(), which records the wish, and update(), which restarts
 * a channel that fell silent, so update() has to keep running for a loop switched on late.
 */
#include "platform/sdl/MixerAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/AlsaErrors.h"
#include "platform/sdl/SdlRelease.h"

namespace sdl {
namespace {

// Out-of-range volumes are clamped before scaling to the mixer's 0..128; 0.5 gives 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
  std::string why;
  const MixerLibrary* mixer = MixerLibrary::load(why);
  if (mixer == nullptr) {
    engine::Log::write("no audio device (SDL2_mixer cannot be loaded: " + why + "); the game plays silently");
    return nullptr;
  }
  silenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::write(std::string("no audio device (") + SDL_GetError() + "); the game plays silently");
    releaseSdl(0);
    return nullptr;
  }
  mixer->Init(MIX_INIT_OGG);
  // A failure here has to give back both the mixer and the audio subsystem, since no device object
  // exists yet whose destructor would do it.
  if (mixer->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Log::write(std::string("no audio device (") + Mix_GetError() + "); the game plays silently");
    mixer->Quit();
    releaseSdl(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(*mixer));
}

MixerAudioDevice::MixerAudioDevice(const MixerLibrary& mixer) : mixer_(mixer) {
  // Sized by what the mixer granted, so that an index into channels_ is also a valid mixer channel
  // number.
  channels_.resize(static_cast<std::size_t>(mixer_.AllocateChannels(kFirstChannels)));
  // The clips peak near full scale; the mix keeps 2.5 dB of headroom so an
  // effect over the music stays under -1 dBTP.
  mixer_.MasterVolume(kMasterVolume);
  int frequency = 0;
  Uint16 format = 0;
  int outputs = 0;
  // Asks for the format in use, which may differ from the one requested. For 44100 Hz, two outputs
  // and 16 bits the rate is 44100 * 2 * 2 = 176400 bytes a second.
  mixer_.QuerySpec(&frequency, &format, &outputs);
  bytesPerSecond_ = static_cast<Uint64>(frequency) * static_cast<Uint64>(outputs) * (SDL_AUDIO_BITSIZE(format) / 8);
}

Uint64 MixerAudioDevice::lengthOf(const Mix_Chunk& chunk) const {
  // The chunk's length is in decoded bytes: 352800 at 176400 a second is 2000 ms. An unknown rate
  // gives 0, which setLoop() has to allow for.
  return bytesPerSecond_ == 0 ? 0 : static_cast<Uint64>(chunk.alen) * 1000 / bytesPerSecond_;
}

MixerAudioDevice::~MixerAudioDevice() {
  // Channels stop before their chunks are freed, and the chunks are freed while the mixer is still
  // open.
  mixer_.HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk != nullptr) mixer_.FreeChunk(chunk);
  mixer_.CloseAudio();
  mixer_.Quit();
  releaseSdl(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::chunkOf(const engine::AudioClip& clip) {
  auto found = chunks_.find(clip.file);
  // A stored null also counts as found, so an unreadable file is tried and logged only once.
  if (found != chunks_.end()) return found->second;
  // The stream is closed here: SDL2_mixer 2.6 forgets to when it cannot
  // read the file. The chunk holds its samples decoded, not the file.
  Mix_Chunk* chunk = nullptr;
  std::string why;
  try {
    const std::string contents = engine::readWholeFile(clip.file);
    // The stream reads straight from `contents`, which therefore has to live until the stream is
    // closed.
    if (SDL_RWops* stream = SDL_RWFromConstMem(contents.data(), static_cast<int>(contents.size()))) {
      chunk = mixer_.LoadWAV_RW(stream, 0);
      SDL_RWclose(stream);
    }
    if (chunk == nullptr) why = Mix_GetError();
  } catch (const engine::ResourceError& error) {
    why = error.what();
  }
  if (chunk == nullptr) engine::Log::write("sound " + clip.file.string() + " cannot be played: " + why);
  chunks_[clip.file] = chunk;
  return chunk;
}

bool MixerAudioDevice::sounding(int channel) const {
  const Channel& state = channels_[static_cast<std::size_t>(channel)];
  // A looping voice counts even while its channel is silent: between the end of a pass and the
  // next update() the channel must not be given to another sound.
  return state.voice != 0 && (mixer_.Playing(channel) != 0 || state.loop);
}

int MixerAudioDevice::freeChannel() {
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (!sounding(static_cast<int>(i))) return static_cast<int>(i);
  const int first = static_cast<int>(channels_.size());
  // Doubles the channels, so 16 become 32 and channel 16 is returned. Existing records keep their
  // places; -1 means the mixer granted no more.
  channels_.resize(static_cast<std::size_t>(mixer_.AllocateChannels(first * 2)));
  return static_cast<int>(channels_.size()) > first ? first : -1;
}

int MixerAudioDevice::channelOf(engine::VoiceId voice) const {
  // Free channels hold voice 0, so without this test 0 would match one of them.
  if (voice == 0) return -1;
  for (std::size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].voice == voice) return static_cast<int>(i);
  return -1;
}

engine::VoiceId MixerAudioDevice::play(const engine::AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkOf(clip);
  if (chunk == nullptr) return 0;
  const int channel = freeChannel();
  if (channel < 0) return 0;
  // The volume is set before the first sample plays.
  mixer_.Volume(channel, mixerVolume(volume));
  if (mixer_.PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  const engine::VoiceId voice = next_++;
  // Replaces the record of the finished voice, whose number is then no longer found.
  channels_[static_cast<std::size_t>(channel)] = {voice, chunk, loop, loop, SDL_GetTicks64()};
  return voice;
}

void MixerAudioDevice::stop(engine::VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  // Clearing the record also drops the loop flag; otherwise update() would start the halted sound
  // again.
  channels_[static_cast<std::size_t>(channel)] = {};
  mixer_.HaltChannel(channel);
}

void MixerAudioDevice::setVolume(engine::VoiceId voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) mixer_.Volume(channel, mixerVolume(volume));
}

void MixerAudioDevice::setLoop(engine::VoiceId voice, bool loop) {
  const int channel = channelOf(voice);
  // A voice that has already ended stays ended; setting its flag would make update() play it
  // afresh.
  if (channel < 0 || !sounding(channel)) return;
  Channel& state = channels_[static_cast<std::size_t>(channel)];
  state.loop = loop;
  // Switching on needs no mixer call, as update() restarts the clip when its pass ends. Switching
  // off needs none either if the mixer plays only a single pass.
  if (loop || !state.mixerLoops) return;
  // The pass in progress is the last one.
  state.mixerLoops = false;
  const Uint64 length = lengthOf(*state.chunk);
  // A 2000 ms clip started 5300 ms ago is 1300 ms into its pass, so it expires in 700 ms. The
  // minimum is 1 because the mixer takes 0 as no expiry at all.
  const Uint64 intoPass = length == 0 ? 0 : (SDL_GetTicks64() - state.startedAt) % length;
  mixer_.ExpireChannel(channel, static_cast<int>(std::max<Uint64>(length - intoPass, 1)));
}

bool MixerAudioDevice::isPlaying(engine::VoiceId voice) const {
  const int channel = channelOf(voice);
  return channel >= 0 && sounding(channel);
}

void MixerAudioDevice::update() {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    Channel& state = channels_[i];
    const int channel = static_cast<int>(i);
    if (state.voice == 0 || !state.loop || state.mixerLoops || mixer_.Playing(channel) != 0) continue;
    state.mixerLoops = mixer_.PlayChannel(channel, state.chunk, -1) >= 0;
    state.startedAt = SDL_GetTicks64();
    // A restart that fails frees the channel, so the voice stops counting as playing.
    if (!state.mixerLoops) state = {};
  }
}

}  // namespace sdl
