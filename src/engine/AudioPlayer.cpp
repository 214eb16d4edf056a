#include "engine/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"
#include "engine/Trace.h"

namespace engine {
namespace {

double now() { return Runtime::current().time().unscaledTime; }

}  // namespace

double SilentAudioDevice::Voice::endsAt() const {
  if (loop) return std::numeric_limits<double>::infinity();
  return startedAt + length;
}

VoiceId SilentAudioDevice::play(const AudioClip& clip, float, bool loop) {
  const VoiceId voice = next_++;
  voices_[voice] = {now(), clip.length, loop};
  return voice;
}

void SilentAudioDevice::setLoop(VoiceId voice, bool loop) {
  if (!isPlaying(voice)) return;
  Voice& playing = voices_.at(voice);
  if (playing.loop && !loop && playing.length > 0) {
    // The pass in progress is the last one.
    const double passes = std::ceil((now() - playing.startedAt) / playing.length);
    playing.startedAt += std::max(passes - 1, 0.0) * playing.length;
  }
  playing.loop = loop;
}

bool SilentAudioDevice::isPlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && now() < found->second.endsAt();
}

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : ComponentOf<AudioPlayer>(other),
      clip(other.clip),
      volume_(other.volume_),
      mute_(other.mute_),
      loop_(other.loop_) {}

void AudioPlayer::play() {
  if (!clip) return;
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

void AudioPlayer::setMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0) runtime().audio().setVolume(voice_, effectiveVolume());
}

}  // namespace engine
