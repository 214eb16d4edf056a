// The menu's controller: starts a match of the chosen difficulty's current
// level, and says so when its record cannot be used.
#pragma once

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/TextLabel.h"

namespace game {

class UIButton;

class PageMenuController : public engine::Singleton<PageMenuController> {
 public:
  engine::Ref<UIButton> btnStart;
  engine::Ref<engine::TextLabel> textNotice;  // why a match could not start

  void SetupData();
  void BtnStartGame();

 protected:
  void onStart() override { SetupData(); }
};

}  // namespace game
