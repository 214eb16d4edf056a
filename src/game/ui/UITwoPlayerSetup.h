// The menu's card for a match of two players on one device: each player's
// name and control mode, and the level that player one picks; the menu's
// difficulty sets the rest of the table.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"
#include "game/model/TwoPlayerSetup.h"

namespace game {

class NameKeyboard;
class UIButton;

class UITwoPlayerSetup : public engine::ComponentOf<UITwoPlayerSetup> {
 public:
  std::array<engine::Ref<UIButton>, TwoPlayerSetup::kSides> BtnNames;
  std::array<engine::Ref<UIButton>, TwoPlayerSetup::kSides> BtnControls;
  engine::Ref<UIButton> BtnLevel;
  engine::Ref<UIButton> BtnPlay;
  engine::Ref<UIButton> BtnBack;
  engine::Ref<engine::TextLabel> Notice;  // why the match did not start
  engine::Ref<NameKeyboard> Keyboard;

  // The players the card starts with.
  void Prepare(const TwoPlayerSetup& players);
  void Open();
  void Rename(std::size_t side);
  void ToggleControl(std::size_t side);
  void NextLevel();
  // Into the match, through the loading scene as a single one goes.
  void Play();

 protected:
  void onStart() override;

 private:
  void showChoices();

  TwoPlayerSetup setup_;
  int level_ = 1;
};

}  // namespace game
