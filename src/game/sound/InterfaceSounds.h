// The interface's own sounds, beside the match's: a soft tap on every button
// press and a sting when the win or the lose screen opens, which the effects
// switch gates, and in the menu its music track, which the music switch
// gates. One per scene that has buttons; only the menu's has a track.
#pragma once

#include "engine/AudioPlayer.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

namespace game {

class InterfaceSounds : public engine::Singleton<InterfaceSounds> {
 public:
  static constexpr float kMenuMusicVolume = 0.74f;

  engine::Ref<engine::AudioPlayer> Tap;
  engine::Ref<engine::AudioPlayer> Sting;
  engine::Ref<engine::AudioPlayer> MenuMusic;  // empty outside the menu

  void PlayTap();
  // The sting's length in seconds; 0 when the effects are off.
  float PlaySting(bool won);
  // What the music switch does in the menu, at once.
  void StartMenuMusic();
  void StopMenuMusic();

 protected:
  void onStart() override { StartMenuMusic(); }

 private:
  void playOn(engine::AudioPlayer& player, const char* clip);
};

}  // namespace game
