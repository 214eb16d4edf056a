#include "game/ui/PageMenuController.h"

#include "game/model/ModelControl.h"
#include "game/ui/Loading.h"
#include "game/ui/UIButton.h"

namespace game {

void PageMenuController::SetupData() {
  ModelControl::difficultyLevel = DifficultyLevel::Easy;
  textNotice->setText("");
  btnStart->SetUpEvent([this] { BtnStartGame(); });
}

void PageMenuController::BtnStartGame() {
  if (Loading::StartMatch()) return;
  const auto path = DataLevel::ResourcePath(ModelControl::difficultyLevel, ModelControl::LevelRun);
  textNotice->setText("Cannot load the level record " + path.value_or("?"));
}

}  // namespace game
