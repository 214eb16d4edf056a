// Every authored number of the menu scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct MenuLayout {
  static constexpr float captionSize = 64;
  static constexpr PanelLayout background{
      .placement = kMiddle.sized(1080, 1920), .color = kUntinted, .picture = "UI/MenuBackground"};
  // Under the lamp that hangs from the top of the backdrop.
  static constexpr PanelLayout logo{
      .placement = kMiddle.at(0, 640).sized(840, 315), .color = kUntinted, .picture = "UI/Logo"};
  static constexpr LabelLayout highScoreCaption{
      .placement = kMiddle.at(0, 440).sized(800, 80), .fontSize = 52, .color = {0.8f, 0.85f, 1, 1}};
  static constexpr LabelLayout highScore{
      .placement = kMiddle.at(0, 350).sized(800, 110), .fontSize = 96, .color = {1, 1, 1, 1}, .bold = true};
  static constexpr LabelLayout difficultyCaption{
      .placement = kMiddle.at(0, 240).sized(800, 80), .fontSize = 52, .color = {0.8f, 0.85f, 1, 1}};
  // Easy, Medium, Hard from left to right; each button carries its tick mark.
  static constexpr float difficultySpacing = 340;
  static constexpr PanelLayout difficultyButton{
      .placement = kMiddle.at(0, 120).sized(310, 120), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr PanelLayout tick{
      .placement = {.anchor = {1, 1}, .pivot = {0.5f, 0.5f}, .position = {-18, -14}, .size = {64, 64}},
      .color = kUntinted,
      .picture = "UI/Tick"};
  static constexpr PanelLayout startButton{
      .placement = kMiddle.at(0, -80).sized(560, 160), .color = kUntinted, .picture = "UI/ButtonRed"};
  static constexpr float startCaptionSize = 76;
  static constexpr PanelLayout leaderBoardButton{
      .placement = kMiddle.at(-85, -290).sized(620, 150), .color = kUntinted, .picture = "UI/ButtonGreen"};
  // Round, beside the leaderboard: the same account keeps both.
  static constexpr PanelLayout achievementsButton{
      .placement = kMiddle.at(325, -290).sized(140, 140), .color = kUntinted, .picture = "UI/ButtonRoundBlue"};
  static constexpr PanelLayout settingButton{
      .placement = kMiddle.at(0, -470).sized(620, 150), .color = kUntinted, .picture = "UI/ButtonGrey"};
  // Below the rest, so the buttons above stay where players know them.
  static constexpr PanelLayout continueButton{
      .placement = kMiddle.at(0, -625).sized(620, 120), .color = kUntinted, .picture = "UI/ButtonBlue"};
  // Shown once a game server names today's challenge.
  static constexpr PanelLayout dailyButton{
      .placement = kMiddle.at(0, -895).sized(760, 100), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr float dailyCaptionSize = 44;
  // Online only, above the logo, out of the way of the buttons below.
  static constexpr PanelLayout challengeButton{
      .placement = kMiddle.at(-170, 880).sized(600, 100), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr PanelLayout matchesButton{
      .placement = kMiddle.at(330, 880).sized(340, 100), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr LabelLayout notice{
      .placement = kMiddle.at(0, -188).sized(1000, 56), .fontSize = 40, .color = {1, 0.55f, 0.5f, 1}};
  // The rules card covers the upper half only, so the start button stays free.
  static constexpr PanelLayout rule{
      .placement = kMiddle.at(0, 480).sized(980, 900), .color = kUntinted, .picture = "UI/Panel"};
  // On the card's header band.
  static constexpr LabelLayout ruleTitle{
      .placement = kMiddle.at(0, 360).sized(900, 110), .fontSize = 64, .color = {0.1f, 0.13f, 0.19f, 1}, .bold = true};
  static constexpr float ruleLineTop = 205;
  static constexpr float ruleLineSpacing = 95;
  static constexpr LabelLayout ruleLine{
      .placement = kMiddle.sized(900, 90), .fontSize = 42, .color = {0.23f, 0.2f, 0.15f, 1}};
  static constexpr PanelLayout closeRuleButton{
      .placement = kMiddle.at(0, -320).sized(400, 115), .color = kUntinted, .picture = "UI/ButtonRed"};
};

}  // namespace game
