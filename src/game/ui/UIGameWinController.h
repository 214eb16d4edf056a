// The win screen: the best run total, the picture and background of the
// level just won, its voice line, and the way on to the next level.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"

namespace game {

class UIButton;

class UIGameWinController : public engine::ComponentOf<UIGameWinController> {
 public:
  engine::Ref<UIButton> BtnNextLevel;
  engine::Ref<engine::UiImage> Background;
  engine::Ref<engine::TextLabel> Score;
  engine::ObjectRef Content;  // child k is the picture of level k + 1

  // The screen's background for `level`; the scene sets it when built, so
  // the picture is ready before the screen first shows.
  static std::shared_ptr<const engine::Sprite> LevelBackground(int level);

  // Shows the screen for the level just won.
  void Setupdata(float score);
  // After level 5 the next difficulty's level 1 follows.
  void OnBtnNextLevel();

 protected:
  void onStart() override;
};

}  // namespace game
