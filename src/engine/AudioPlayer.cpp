#include "engine/AudioPlayer.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace engine {

VoiceId SilentAudioDevice::play(const AudioClip& clip, float, bool loop) {
  const VoiceId voice = next_++;
  voices_[voice] = {Runtime::current().time().unscaledTime + clip.length, loop};
  return voice;
}

bool SilentAudioDevice::isPlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return false;
  return found->second.loop || Runtime::current().time().unscaledTime < found->second.endsAt;
}

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : ComponentOf<AudioPlayer>(other), clip(other.clip), loop(other.loop), volume_(other.volume_), mute_(other.mute_) {}

void AudioPlayer::play() {
  if (!clip) return;
  stop();
  voice_ = runtime().audio().play(*clip, effectiveVolume(), loop);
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

void AudioPlayer::setMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0) runtime().audio().setVolume(voice_, effectiveVolume());
}

}  // namespace engine
