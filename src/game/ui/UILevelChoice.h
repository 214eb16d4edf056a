// The menu's card of every level reached, each with its best score; a tap
// on one starts its match. The practice table is opened from it too.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"
#include "game/model/LevelProgress.h"

namespace game {

class UIButton;

class UILevelChoice : public engine::ComponentOf<UILevelChoice> {
 public:
  static constexpr int kDifficulties = 3;

  // A level's button carries its best score as a second child.
  struct Cell {
    engine::Ref<UIButton> button;
    engine::Ref<engine::TextLabel> best;
  };
  std::array<std::array<Cell, LevelProgress::kLevels>, kDifficulties> Cells;  // by difficulty, then level
  engine::Ref<UIButton> BtnPractice;
  engine::Ref<UIButton> BtnBack;

  void Open();

 protected:
  void onStart() override;

 private:
  void showReached();
};

}  // namespace game
