// The sound of a match: the background music with its fade-in, the one-shot
// effects (each on an emitter of its own) and the win screen's voice line.
// The two sound switches of the game state gate all of it.
#pragma once

#include <memory>
#include <string>

#include "engine/AudioClip.h"
#include "engine/AudioPlayer.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

namespace game {

class SoundsController : public engine::Singleton<SoundsController> {
 public:
  // Under the music's peaks, so a bounce over the music stays below -1 dBTP.
  static constexpr float kEffectVolume = 0.8f;

  engine::Ref<engine::AudioPlayer> Music;    // background music, looping
  engine::Ref<engine::AudioPlayer> EndGame;  // the win screen's voice line, looping
  int mainMusic = 1;                         // background track in use: 1 or 2

  void PlayGameMusic();
  // Ends the start-up wait and the fades, then stops the music.
  void StopMusic();
  void PlaySound(const std::string& sound, bool loop);
  void PlaySoundEndgame(const std::string& soundName);
  std::shared_ptr<const engine::AudioClip> LoadSoundFromSoundFx(const std::string& clipName);

  engine::Sequence FadeInSound(float speed, float MaxVolum);
  engine::Sequence FadeOut(float speed);

 protected:
  void onStart() override;

 private:
  engine::Sequence StartUp();
};

}  // namespace game
