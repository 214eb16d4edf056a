/*
 * A quarter of a second after the scene starts, a randomly drawn track begins to loop while two
 * fades raise its volume. The wait and the fades are sequences of this component, and StopMusic
 * ends them before it stops the player, so no late step can start the music again. Each effect
 * gets a new SoundEffect emitter, and the voice line has a player of its own.
 */
#include "game/sound/SoundsController.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"
#include "game/sound/SoundEffect.h"
#include "game/sound/SoundNames.h"

namespace game {

void SoundsController::onStart() { startSequence(StartUp()); }

engine::Sequence SoundsController::StartUp() {
  co_await engine::Wait{0.25f};
  PlayGameMusic();
}

void SoundsController::PlayGameMusic() {
  if (!ModelControl::PlayMusic) return;
  // The upper bound is left out of the draw, hence the + 1: range(1, 3) gives 1 or 2.
  mainMusic = runtime().random().range(1, sounds::kMatchMusicTracks + 1);
  Music->clip = LoadSoundFromSoundFx(sounds::MatchMusic(mainMusic));
  Music->play();
  Music->setLoop(true);
  // Both fades step together; the larger target decides where the volume settles.
  startSequence(FadeInSound(0.025f, 0.41f));
  startSequence(FadeInSound(0.025f, mainMusic == 1 ? 0.65f : 0.41f));
}

engine::Sequence SoundsController::FadeInSound(float speed, float MaxVolum) {
  float volume = 0;
  Music->setVolume(0);
  // The loop reads the player's volume, so a parallel fade that has climbed past MaxVolum ends
  // this one. Steps of 0.025 towards 0.41 reach 0.4 at the sixteenth, and min cuts the seventeenth
  // to 0.41. A speed of zero would never finish.
  while (Music->volume() < MaxVolum) {
    volume = std::min(volume + speed, MaxVolum);
    Music->setVolume(volume);
    co_await engine::Wait{0.1f};
  }
}

engine::Sequence SoundsController::FadeOut(float speed) {
  float volume = Music->volume();
  // Stops when less than one step is left, so the volume does not fall below zero. From 0.41 at a
  // speed of 0.1 it ends near 0.01, with the player still running.
  while (Music->volume() >= speed) {
    volume -= speed;
    Music->setVolume(volume);
    co_await engine::Wait{0.1f};
  }
}

void SoundsController::StopMusic() {
  stopAllSequences();
  Music->setMute(false);
  Music->stop();
}

void SoundsController::PlaySound(const std::string& sound, bool loop) {
  if (!ModelControl::PlaySoundEff) return;
  std::shared_ptr<const engine::AudioClip> clip = LoadSoundFromSoundFx(sound);
  SoundEffect* emitter = CreateController::Instance()->createSoundEffect({0, 0, 0});
  // Without a clip, SetupSound destroys the emitter just made, so no check is needed here.
  emitter->SetupSound(clip, kEffectVolume, loop);
}

void SoundsController::PlaySoundEndgame(const std::string& soundName) {
  // The voice line obeys the music switch, not the effects switch.
  if (!ModelControl::PlayMusic) return;
  EndGame->clip = LoadSoundFromSoundFx(soundName);
  EndGame->play();
  EndGame->setLoop(true);
}

std::shared_ptr<const engine::AudioClip> SoundsController::LoadSoundFromSoundFx(const std::string& clipName) {
  return runtime().resources().load<engine::AudioClip>("Sounds/" + clipName);
}

}  // namespace game
