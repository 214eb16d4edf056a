// An audio player: one clip, its volume, loop and mute flags. Each play is
// an observable event ("sound NAME").
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace engine {

class AudioPlayer : public ComponentOf<AudioPlayer> {
 public:
  std::shared_ptr<const AudioClip> clip;

  void play();
  void stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  void setVolume(float volume);  // 0 to 1
  bool mute() const { return mute_; }
  void setMute(bool mute);
  // Also reaches a clip already playing, so "play, then loop" loops.
  bool loop() const { return loop_; }
  void setLoop(bool loop);

  // A copy plays nothing until told to.
  AudioPlayer() = default;
  AudioPlayer(const AudioPlayer& other);

 protected:
  void onDestroy() override { stop(); }

 private:
  float effectiveVolume() const { return mute_ ? 0.0f : volume_; }

  float volume_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  VoiceId voice_ = 0;
};

}  // namespace engine
