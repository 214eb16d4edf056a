/*
 * Stands in for a sound card by arithmetic: a voice is a start time, a length and a loop flag, and
 * whether it plays is worked out from the clock when asked.
 */
#include "engine/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Runtime.h"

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
    // Moves the start to that of the current pass. A 2 s clip begun at 0 and released at 5 is in
    // pass 3, so it now starts at 4 and ends at 6.
    playing.startedAt += std::max(passes - 1, 0.0) * playing.length;
  }
  playing.loop = loop;
}

bool SilentAudioDevice::isPlaying(VoiceId voice) const {
  auto found = voices_.find(voice);
  return found != voices_.end() && now() < found->second.endsAt();
}

}  // namespace engine
