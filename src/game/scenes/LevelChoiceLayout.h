// Where the menu's card of levels reached sits, and its parts.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct LevelChoiceLayout {
  static constexpr float captionSize = 52;
  // Beside Two players: both open a card over the menu.
  static constexpr PanelLayout openButton{
      .placement = kMiddle.at(265, -765).sized(250, 120), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr PanelLayout card{
      .placement = kMiddle.at(0, 60).sized(980, 1300), .color = kUntinted, .picture = "UI/Panel"};
  // On the card's header band.
  static constexpr LabelLayout title{
      .placement = kMiddle.at(0, 575).sized(900, 110), .fontSize = 64, .color = {0.1f, 0.13f, 0.19f, 1}, .bold = true};
  // Easy, Medium, Hard from left to right, as the menu's difficulty buttons.
  static constexpr float columnStep = 310;
  static constexpr float firstLevelY = 330;
  static constexpr float levelStep = -178;
  static constexpr PanelLayout levelButton{
      .placement = kMiddle.sized(280, 110), .color = kUntinted, .picture = "UI/ButtonBlue"};
  // Under its level's button.
  static constexpr LabelLayout best{
      .placement = kMiddle.at(0, -82).sized(300, 50), .fontSize = 36, .color = {0.23f, 0.2f, 0.15f, 1}};
  // The player's throws only, at the furthest level reached.
  static constexpr PanelLayout practiceButton{
      .placement = kMiddle.at(-165, -565).sized(300, 110), .color = kUntinted, .picture = "UI/ButtonGreen"};
  static constexpr PanelLayout backButton{
      .placement = kMiddle.at(165, -565).sized(300, 110), .color = kUntinted, .picture = "UI/ButtonGrey"};
};

}  // namespace game
