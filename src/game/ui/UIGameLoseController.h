// The lose screen: the run total and the high score, and four ways on:
// replay the level, share a screenshot, the leaderboard, the main menu.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace game {

class UIButton;

class UIGameLoseController : public engine::ComponentOf<UIGameLoseController> {
 public:
  engine::Ref<engine::TextLabel> Score;
  engine::Ref<engine::TextLabel> HighScore;
  engine::Ref<UIButton> BtnShare;
  engine::Ref<UIButton> BtnRanking;
  engine::Ref<UIButton> BtnReplay;
  engine::Ref<UIButton> BtnMainMenu;

  void SetUpData(float score, float highScore);
  // Takes back the lost match's points and plays the same level again.
  void OnBtnReplay();
  void OnBtnSharing();
  // Does nothing without a network connection.
  void OnBtnRanking();
  // Back to the menu, at level 1 of the same difficulty.
  void OnMainMenu();

 protected:
  void onStart() override;
  // Keeps a handicapped throw's cover from hiding the screen.
  void onUpdate() override;
};

}  // namespace game
