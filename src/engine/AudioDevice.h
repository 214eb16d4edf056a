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
  // A voice told to loop while it plays goes on looping; told to stop
  // looping, it ends with its current pass.
  virtual void setLoop(VoiceId voice, bool loop) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
};

class SilentAudioDevice : public AudioDevice {
 public:
  VoiceId play(const AudioClip& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override { voices_.erase(voice); }
  void setVolume(VoiceId, float) override {}
  void setLoop(VoiceId voice, bool loop) override;
  bool isPlaying(VoiceId voice) const override;

 private:
  struct Voice {
    double startedAt;  // real seconds
    double length;
    bool loop;
    double endsAt() const;  // a looping voice never ends
  };
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
