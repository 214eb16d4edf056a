/*
 * Shows the win screen for ModelControl::LevelRun and moves the run on to the next level.
 * Setupdata picks the picture, background and voice line from the level just won; OnBtnNextLevel
 * then advances the level, and the difficulty when needed, before starting the match.
 */
#include "game/ui/UIGameWinController.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/sound/InterfaceSounds.h"
#include "game/sound/SoundNames.h"
#include "game/sound/SoundsController.h"
#include "game/ui/Loading.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

// The difficulties cycle for ever: Easy, Medium, Hard, Easy, ...
DifficultyLevel nextDifficulty(DifficultyLevel difficulty) {
  switch (difficulty) {
    case DifficultyLevel::Easy: return DifficultyLevel::Medium;
    case DifficultyLevel::Medium: return DifficultyLevel::Hard;
    default: return DifficultyLevel::Easy;
  }
}

}  // namespace

std::shared_ptr<const engine::Sprite> UIGameWinController::LevelBackground(int level) {
  return engine::Runtime::current().resources().load<engine::Sprite>("BackgroundGameWin/WL_Screen_Background_Level_" +
                                                                     std::to_string(level));
}

void UIGameWinController::onStart() {
  BtnNextLevel->SetUpEvent([this] { OnBtnNextLevel(); });
}

void UIGameWinController::Setupdata(float score) {
  object().setActive(true);
  Score->setText(FormatGeneral(score));
  const int level = ModelControl::LevelRun;
  // Children count from 0 and levels from 1, so level 3 shows child 2 alone.
  for (int k = 0; k < Content->childCount(); ++k) Content->child(k)->setActive(k + 1 == level);
  Background->sprite = LevelBackground(level);
  // The opponent's line waits for the sting, which it would drown.
  InterfaceSounds* sounds = InterfaceSounds::Instance();
  // The sting's length in seconds is the delay for the voice; without interface sounds it is 0.
  const float sting = sounds != nullptr ? sounds->PlaySting(true) : 0;
  // The level is captured by value, as LevelRun may already have moved on when the call runs.
  delayedCall(sting, [level] { SoundsController::Instance()->PlaySoundEndgame(sounds::WinVoice(level)); });
}

void UIGameWinController::OnBtnNextLevel() {
  ++ModelControl::LevelRun;
  // After Easy 5 the count becomes 6, so the run goes to Medium 1; after Hard 5 it wraps to Easy
  // 1.
  if (ModelControl::LevelRun > kLevelsPerDifficulty) {
    ModelControl::difficultyLevel = nextDifficulty(ModelControl::difficultyLevel);
    ModelControl::LevelRun = 1;
  }
  Loading::StartNextMatch();
}

}  // namespace game
