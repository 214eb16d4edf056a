// The control-mode chooser: mode 1 is the swipe arrow, mode 2 the aim bars.
// A choice is stored at once; the match takes it from the next throw set-up.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/model/Enumerations.h"

namespace game {

class UIButton;

class UISelectMode : public engine::ComponentOf<UISelectMode> {
 public:
  engine::Ref<UIButton> btnSelect1;
  engine::Ref<UIButton> btnSelect2;
  engine::Ref<UIButton> btnOk;
  std::array<engine::ObjectRef, 2> Cover;  // over choice 1 and choice 2
  ControlArrow control = ControlArrow::Nomarl;

  void SetupEvent();
  void OnShow();
  void ResetUI();
  void OnClickSelectMode1();
  void OnClickSelectMode2();
  void OnClickOk();

 protected:
  void onStart() override { SetupEvent(); }

 private:
  void uncover(int chosen);
};

}  // namespace game
