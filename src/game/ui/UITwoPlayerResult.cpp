#include "game/ui/UITwoPlayerResult.h"

#include "engine/SceneObject.h"
#include "game/model/ModelControl.h"
#include "game/sound/InterfaceSounds.h"
#include "game/ui/Loading.h"
#include "game/ui/UIButton.h"

namespace game {

void UITwoPlayerResult::onStart() {
  BtnRematch->SetUpEvent([] { OnRematch(); });
  BtnMainMenu->SetUpEvent([] { OnMainMenu(); });
}

void UITwoPlayerResult::Show(const std::string& title, const std::string& detail) {
  Title->setText(title);
  Detail->setText(detail);
  object().setActive(true);
  // Someone won: the winning sting.
  if (InterfaceSounds* sounds = InterfaceSounds::Instance()) sounds->PlaySting(true);
}

void UITwoPlayerResult::OnRematch() {
  // A record that cannot be read leaves the match without one, and the play
  // scene then goes back to the menu.
  Loading::SwitchScene(Scene::Play);
  ModelControl::LoadDataLevel();
}

void UITwoPlayerResult::OnMainMenu() {
  ModelControl::NextScene = Scene::MainMenu;
  ModelControl::LevelRun = 1;
  Loading::SwitchScene(Scene::MainMenu);
}

}  // namespace game
