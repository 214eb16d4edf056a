/*
 * Loads a clip by name at each request and plays it on the player meant for it, provided that
 * player exists and the matching switch in ModelControl is on.
 */
#include "game/sound/InterfaceSounds.h"

#include <string>

#include "engine/Runtime.h"
#include "game/model/ModelControl.h"
#include "game/sound/SoundNames.h"

namespace game {

void InterfaceSounds::playOn(engine::AudioPlayer& player, const char* clip) {
  player.clip = runtime().resources().load<engine::AudioClip>(std::string("Sounds/") + clip);
  player.play();
}

void InterfaceSounds::PlayTap() {
  if (ModelControl::PlaySoundEff && Tap) playOn(*Tap, sounds::kTap);
}

float InterfaceSounds::PlaySting(bool won) {
  if (!ModelControl::PlaySoundEff || !Sting) return 0;
  playOn(*Sting, won ? sounds::kStingWin : sounds::kStingLose);
  return Sting->clip->length;
}

void InterfaceSounds::StartMenuMusic() {
  // A track already playing is left alone, so a repeated call does not start it again from the
  // beginning.
  if (!ModelControl::PlayMusic || !MenuMusic || MenuMusic->isPlaying()) return;
  MenuMusic->setVolume(kMenuMusicVolume);
  playOn(*MenuMusic, sounds::kMenuMusic);
  MenuMusic->setLoop(true);
}

// Does not ask the music switch, which may already be off when the music has to stop.
void InterfaceSounds::StopMenuMusic() {
  if (MenuMusic) MenuMusic->stop();
}

}  // namespace game
