// The settings pop-up: while open, game time stands still and the match is
// paused; it switches music and effects, opens the control-mode chooser,
// goes back to the menu (where the scene has that button) or quits.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace game {

class UIButton;
class UISelectMode;
class SwitchIcon;

class UIPopUpSetting : public engine::ComponentOf<UIPopUpSetting> {
 public:
  static constexpr float kResumeDelay = 0.15f;  // seconds of game time before the aim controls act again

  engine::Ref<UIButton> btnMainMenu;  // may be absent
  engine::Ref<UIButton> btnQuit;
  engine::Ref<UIButton> btnSoundEffect;
  engine::Ref<UIButton> btnSoundMusic;
  engine::Ref<UIButton> Close;
  engine::Ref<UIButton> SelectMode;  // may be absent
  engine::Ref<engine::TextLabel> textEffect;
  engine::Ref<engine::TextLabel> textMusic;
  engine::Ref<UISelectMode> selectMode;
  engine::Ref<SwitchIcon> iconMusic;     // may be absent
  engine::Ref<SwitchIcon> iconEffect;    // may be absent
  engine::Ref<SwitchIcon> toggleMusic;   // may be absent
  engine::Ref<SwitchIcon> toggleEffect;  // may be absent

  void OnShow();
  void ResetUI();
  void OnHold();
  // The back key: closes the chooser if it is open, else the pop-up.
  void OnBack();
  void OnClickSelectMode();
  void OnClickbtnMainMenu();
  void OnClickSoundEff();
  void OnClickSoundMusic();
  void OnQuitGame();

 protected:
  void onStart() override;
};

}  // namespace game
