// The audio device on SDL2_mixer. Every voice is a mixer channel: effects
// take free channels (more are opened when all are busy), and the music and
// end-of-match players hold channels of their own while they play. Clips
// (OGG or WAV) are decoded once and kept by file. SDL2_mixer itself is
// loaded by open() (MixerLibrary). When no device opens, open() says why in
// one log line and the runtime keeps its silent device.
#pragma once

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/AudioDevice.h"
#include "platform/sdl/MixerLibrary.h"

namespace sdl {

class MixerAudioDevice : public engine::AudioDevice {
 public:
  static std::unique_ptr<MixerAudioDevice> open();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  engine::VoiceId play(const engine::AudioClip& clip, float volume, bool loop) override;
  void stop(engine::VoiceId voice) override;
  void setVolume(engine::VoiceId voice, float volume) override;
  void setLoop(engine::VoiceId voice, bool loop) override;
  bool isPlaying(engine::VoiceId voice) const override;

  // Once a frame: a voice told to loop after it started goes round again.
  void update();

 private:
  struct Channel {
    engine::VoiceId voice = 0;  // 0: free
    Mix_Chunk* chunk = nullptr;
    bool loop = false;        // the voice should loop
    bool mixerLoops = false;  // the mixer was told to loop it
    Uint64 startedAt = 0;     // SDL ticks, milliseconds
  };
  static constexpr int kFirstChannels = 16;
  static constexpr int kMasterVolume = MIX_MAX_VOLUME * 75 / 100;  // -2.5 dB

  explicit MixerAudioDevice(const MixerLibrary& mixer);
  Mix_Chunk* chunkOf(const engine::AudioClip& clip);
  int freeChannel();
  int channelOf(engine::VoiceId voice) const;
  bool sounding(int channel) const;
  Uint64 lengthOf(const Mix_Chunk& chunk) const;  // milliseconds

  const MixerLibrary& mixer_;
  std::vector<Channel> channels_;
  std::map<std::filesystem::path, Mix_Chunk*> chunks_;  // null: unreadable, already reported
  engine::VoiceId next_ = 1;
  Uint64 bytesPerSecond_ = 0;
};

}  // namespace sdl
