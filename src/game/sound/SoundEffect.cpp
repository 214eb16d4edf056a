/*
 * Starts the clip on the emitter's player and, unless it loops, schedules the removal of the whole
 * object.
 */
#include "game/sound/SoundEffect.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {

void SoundEffect::SetupSound(const std::shared_ptr<const engine::AudioClip>& clip, float volume, bool loop) {
  if (!clip) {
    runtime().world().destroy(object());
    return;
  }
  engine::AudioPlayer& player = *Sound;
  player.clip = clip;
  player.setVolume(volume);
  player.play();
  player.setLoop(loop);
  // A looping clip has no end to wait for, so no removal is scheduled.
  if (loop) return;
  delayedCall(clip->length, [this] {
    if (object().activeInHierarchy()) runtime().world().destroy(object());
  });
}

}  // namespace game
