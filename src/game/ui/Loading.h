// The loading scene's component, and the way every scene change goes:
// through the loading scene, which opens `ModelControl::NextScene` after a
// second.
#pragma once

#include <string>

#include "engine/Singleton.h"
#include "game/model/Enumerations.h"

namespace game {

class Loading : public engine::Singleton<Loading> {
 public:
  static constexpr float kWaitSeconds = 1.0f;  // before the next scene loads

  // Sets the next scene and replaces the loaded scenes with the loading
  // scene at the end of this frame.
  static void SwitchScene(Scene next);
  // Loads the record of the chosen difficulty and level, then switches to
  // the play scene, or hands the match to an account that ranks it; false,
  // switching nothing, when the record is unusable.
  static bool StartMatch();
  // From an end screen: the chosen level's match, handed to an account that
  // ranks it, or the play scene, which goes back to the menu when the
  // level's record cannot be read.
  static void StartNextMatch();

 protected:
  void onStart() override;

 private:
  engine::Sequence LoadYourAsyncScene(std::string sceneName);
};

}  // namespace game
