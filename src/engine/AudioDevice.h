// What the audio backend does for the audio players. Without a device (the
// headless backend, or no sound card) the silent device keeps the players'
// state honest by the clips' lengths.
#pragma once

#include <cstdint>
#include <map>

#include "engine/AudioClip.h"

namespace engine {

using VoiceId = std::uint32_t;  // 0 names no voice

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual VoiceId play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
};

class SilentAudioDevice : public AudioDevice {
 public:
  VoiceId play(const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override { voices_.erase(voice); }
  void setVolume(VoiceId, float) override {}
  bool isPlaying(VoiceId voice) const override;

 private:
  struct Voice {
    double endsAt;  // real seconds; a looping voice never ends
    bool loop;
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
