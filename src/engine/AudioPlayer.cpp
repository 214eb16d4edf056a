/*
 * Drives one voice of the runtime's audio device. The settings live here and are passed on while a
 * voice is held, so they can be changed before or during play.
 */
#include "engine/AudioPlayer.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace engine {
// The voice is left out: a copy holding it would stop the original's sound when destroyed.
AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : ComponentOf<AudioPlayer>(other),
      clip(other.clip),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_) {}

void AudioPlayer::play() {
  if (!clip) return;
  // Otherwise the earlier voice would play on with its id lost.
  stop();
  voice_ = runtime().audio().play(*clip, effectiveVolume(), loop_);
  Trace::emit("sound", clip->name);
}

void AudioPlayer::stop() {
  if (voice_ != 0) runtime().audio().stop(voice_);
  voice_ = 0;
}

bool AudioPlayer::isPlaying() const { return voice_ != 0 && runtime().audio().isPlaying(voice_); }

void AudioPlayer::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) runtime().audio().setVolume(voice_, effectiveVolume());
}

void AudioPlayer::setLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0) runtime().audio().setLoop(voice_, loop_);
}

// Muting only silences the voice, which runs on; unmuting brings back the kept volume.
void AudioPlayer::setMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0) runtime().audio().setVolume(voice_, effectiveVolume());
}

}  // namespace engine
