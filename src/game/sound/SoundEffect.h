// A one-shot sound emitter made by the spawner: it plays one clip and then
// removes itself.
#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioPlayer.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace game {

class SoundEffect : public engine::ComponentOf<SoundEffect> {
 public:
  engine::Ref<engine::AudioPlayer> Sound;  // on the emitter's own object

  // No clip removes the emitter at once; a one-shot removes itself after the
  // clip's length in game time; a looping one ends with its scene.
  void SetupSound(const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop);
};

}  // namespace game
