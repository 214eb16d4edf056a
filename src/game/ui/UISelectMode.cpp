/*
 * Lets the player pick a control mode: a tap on a mode uncovers it and stores its number, and the
 * OK button copies `control` to ModelControl::controlArrow and closes the card.
 */
#include "game/ui/UISelectMode.h"

#include "engine/SceneObject.h"
#include "game/model/ModelControl.h"
#include "game/ui/UIButton.h"

namespace game {

void UISelectMode::SetupEvent() {
  btnSelect1->SetUpEvent([this] { OnClickSelectMode1(); });
  btnSelect2->SetUpEvent([this] { OnClickSelectMode2(); });
  btnOk->SetUpEvent([this] { OnClickOk(); });
}

void UISelectMode::OnShow() {
  object().setActive(true);
  ResetUI();
}

void UISelectMode::ResetUI() {
  const int mode = ModelControl::GetControlMode();
  // Mode numbers count from 1 and covers from 0; with another stored number the covers stay as
  // they are.
  if (mode == 1 || mode == 2) uncover(mode - 1);
}

void UISelectMode::OnClickSelectMode1() {
  uncover(0);
  control = ControlArrow::Nomarl;
  ModelControl::SetControlMode(ControlStoredValue(control));
}

void UISelectMode::OnClickSelectMode2() {
  uncover(1);
  control = ControlArrow::ProcessBar;
  ModelControl::SetControlMode(ControlStoredValue(control));
}

void UISelectMode::OnClickOk() {
  ModelControl::controlArrow = control;
  object().setActive(false);
}

void UISelectMode::uncover(int chosen) {
  // Sets both covers each time, so the earlier choice is covered again.
  for (int i = 0; i < static_cast<int>(Cover.size()); ++i) Cover[i]->setActive(i != chosen);
}

}  // namespace game
