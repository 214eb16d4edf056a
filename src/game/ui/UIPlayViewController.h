// The in-match HUD beside the match controller: the level's dressing and the
// score popup.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"

namespace game {

class UIButton;
class UIPopUpSetting;

class UIPlayViewController : public engine::ComponentOf<UIPlayViewController> {
 public:
  engine::ObjectRef ListUIBoard;  // child i is board variant i
  engine::Ref<engine::SpriteRenderer> background;
  engine::Ref<engine::TextLabel> textScore;  // "+" and the points
  engine::Ref<engine::TextLabel> textCombo;  // "Combo x" and the hits in a row
  engine::Ref<UIButton> BtnSetting;
  engine::Ref<UIPopUpSetting> PopUpSetting;

  // The board variant of a level: 0 for levels 1 and 2, 1 for 3 and 4, else 2.
  static int BoardVariant(int level);

  // The popup of one hit: its points, and a combo caption once combo is 1 or more.
  void FadeInFadeOutTextScore(float score, int combo);
  void OnShowSetting();
  // The result is on screen: the match can no longer be paused.
  void HideSetting();

 protected:
  void onStart() override;
  // The back key closes the topmost pop-up or pauses the match; so does the
  // game leaving the front.
  void onUpdate() override;

 private:
  engine::Sequence FadeTextToFullAlpha(float t, engine::Ref<engine::TextLabel> i, engine::Ref<engine::TextLabel> combo,
                                       bool ComboEnabel);
  engine::Sequence FadeTextToZeroAlpha(float t, engine::Ref<engine::TextLabel> i, engine::Ref<engine::TextLabel> combo);

  std::uint64_t focusLossesSeen_ = 0;  // the application's count at the last frame
};

}  // namespace game
