// The end of a match of two players: who won, and a rematch or the menu.
// It puts no score on any board.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"

namespace game {

class UIButton;

class UITwoPlayerResult : public engine::ComponentOf<UITwoPlayerResult> {
 public:
  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> Detail;
  engine::Ref<UIButton> BtnRematch;
  engine::Ref<UIButton> BtnMainMenu;

  void Show(const std::string& title, const std::string& detail);
  // The same two players, table and level again.
  static void OnRematch();
  // Back to the menu, which opens on the Two players card.
  static void OnMainMenu();

 protected:
  void onStart() override;
};

}  // namespace game
