/*
 * Collects the players' names, control modes and level in setup_ and level_, and hands them to
 * ModelControl only when Play is called. Each change goes into those fields first, and showChoices
 * then rewrites the captions from them. Prepare stores the players without drawing, so its result
 * appears at onStart or the next Open.
 */
#include "game/ui/UITwoPlayerSetup.h"

#include <string>

#include "engine/SceneObject.h"
#include "game/model/DataLevel.h"
#include "game/model/ModelControl.h"
#include "game/ui/Loading.h"
#include "game/ui/NameKeyboard.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

constexpr int kLevels = 5;
constexpr int kSwipe = 1;
constexpr int kBars = 2;

// The caption is a button's first child.
void setCaption(UIButton& button, const std::string& text) {
  // The button must have a child; one without a label is left alone.
  if (auto* caption = button.object().child(0)->getComponent<engine::TextLabel>()) caption->setText(text);
}

}  // namespace

void UITwoPlayerSetup::onStart() {
  for (std::size_t side = 0; side < BtnControls.size(); ++side) {
    BtnNames[side]->SetUpEvent([this, side] { Rename(side); });
    BtnControls[side]->SetUpEvent([this, side] { ToggleControl(side); });
  }
  BtnLevel->SetUpEvent([this] { NextLevel(); });
  BtnPlay->SetUpEvent([this] { Play(); });
  BtnBack->SetUpEvent([this] { object().setActive(false); });
  showChoices();
}

void UITwoPlayerSetup::Prepare(const TwoPlayerSetup& players) {
  setup_ = players;
  // A side without a mode of its own starts on the one the device plays.
  for (int& mode : setup_.controlModes)
    if (mode == 0) mode = ModelControl::GetControlMode() == kBars ? kBars : kSwipe;
}

void UITwoPlayerSetup::Open() {
  Notice->setText("");
  object().setActive(true);
  showChoices();
}

void UITwoPlayerSetup::Rename(std::size_t side) {
  // The side is captured by value, as the keyboard may answer after Rename has returned.
  Keyboard->Open(setup_.names[side], [this, side](const std::string& name) {
    setup_.names[side] = name;
    showChoices();
  });
}

void UITwoPlayerSetup::ToggleControl(std::size_t side) {
  int& mode = setup_.controlModes[side];
  mode = mode == kBars ? kSwipe : kBars;
  showChoices();
}

void UITwoPlayerSetup::NextLevel() {
  // Wraps within 1 to 5: 4 % 5 + 1 is 5, and 5 % 5 + 1 is 1.
  level_ = level_ % kLevels + 1;
  showChoices();
}

void UITwoPlayerSetup::showChoices() {
  for (std::size_t side = 0; side < BtnNames.size(); ++side) {
    setCaption(*BtnNames[side], setup_.names[side]);
    setCaption(*BtnControls[side], setup_.controlModes[side] == kBars ? "Aim bars" : "Swipe arrow");
  }
  setCaption(*BtnLevel, "Level " + std::to_string(level_));
}

void UITwoPlayerSetup::Play() {
  ModelControl::LevelRun = level_;
  ModelControl::twoPlayers = setup_;
  if (Loading::StartMatch()) return;
  // Nothing started, so the set-up is withdrawn and LevelRun returns to 1; level_ stays, and the
  // card still shows the player's pick.
  ModelControl::twoPlayers.reset();
  ModelControl::LevelRun = 1;
  // Uses level_, because LevelRun no longer holds the level that failed.
  const auto path = DataLevel::ResourcePath(ModelControl::difficultyLevel, level_);
  Notice->setText("Cannot load the level record " + path.value_or("?"));
}

}  // namespace game
