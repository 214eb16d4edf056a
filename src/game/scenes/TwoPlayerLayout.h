// Where the parts of a match of two players sit: the menu's card that sets
// it up, and the turn card and the result screen over the play scene.
#pragma once

#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"

namespace game {

struct TwoPlayerLayout {
  // Dark enough that the table behind it is not read before the phone changes hands.
  static constexpr PanelLayout turnCard{.placement = kMiddle.sized(1080, 1920), .color = {0.05f, 0.05f, 0.08f, 0.97f}};
  static constexpr LabelLayout turnCardTitle{.placement = kMiddle.at(0, 120).sized(1000, 200),
                                             .fontSize = 120,
                                             .color = {1, 0.85f, 0.3f, 1},
                                             .bold = true,
                                             .outline = 6};
  static constexpr LabelLayout turnCardHint{
      .placement = kMiddle.at(0, -60).sized(1000, 100), .fontSize = 60, .color = {1, 1, 1, 1}};
  static constexpr PanelLayout turnCardResign{
      .placement = kMiddle.at(0, -300).sized(500, 140), .color = kUntinted, .picture = "UI/ButtonRed"};

  static constexpr PanelLayout resultScreen = PlayLayout::loseScreen;
  static constexpr LabelLayout resultTitle{.placement = kMiddle.at(0, 600).sized(1000, 200),
                                           .fontSize = 120,
                                           .color = {1, 0.85f, 0.3f, 1},
                                           .bold = true,
                                           .outline = 6};
  static constexpr LabelLayout resultDetail{
      .placement = kMiddle.at(0, 380).sized(1000, 120), .fontSize = 52, .color = {1, 1, 1, 1}};
  static constexpr PanelLayout rematchButton{
      .placement = kMiddle.at(0, -190).sized(620, 150), .color = kUntinted, .picture = "UI/ButtonGreen"};
  static constexpr PanelLayout menuButton{
      .placement = kMiddle.at(0, -380).sized(620, 150), .color = kUntinted, .picture = "UI/ButtonGrey"};
};

// The menu's way into a match of two players: its button and its card.
struct TwoPlayerSetupLayout {
  static constexpr float captionSize = 60;
  static constexpr PanelLayout openButton{
      .placement = kMiddle.at(-140, -765).sized(500, 120), .color = kUntinted, .picture = "UI/ButtonBlue"};
  // Over the menu's buttons, which stay out of reach while it is open.
  static constexpr PanelLayout card{
      .placement = kMiddle.at(0, 60).sized(980, 1300), .color = kUntinted, .picture = "UI/Panel"};
  // On the card's header band.
  static constexpr LabelLayout title{
      .placement = kMiddle.at(0, 575).sized(900, 110), .fontSize = 64, .color = {0.1f, 0.13f, 0.19f, 1}, .bold = true};
  // A name is a button: a tap opens the keyboard for it.
  static constexpr PanelLayout nameButton{
      .placement = kMiddle.sized(620, 110), .color = kUntinted, .picture = "UI/ButtonGrey"};
  static constexpr float firstNameY = 370;
  static constexpr float sideStep = -280;
  static constexpr float controlBelowName = -130;
  static constexpr PanelLayout choiceButton{
      .placement = kMiddle.sized(520, 130), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr float levelY = -240;
  static constexpr PanelLayout playButton{
      .placement = kMiddle.at(-135, -420).sized(360, 140), .color = kUntinted, .picture = "UI/ButtonRed"};
  static constexpr PanelLayout backButton{
      .placement = kMiddle.at(235, -420).sized(300, 140), .color = kUntinted, .picture = "UI/ButtonGrey"};
  static constexpr PanelLayout keyboard{
      .placement = kMiddle.sized(980, 1300), .color = kUntinted, .picture = "UI/Panel"};
  static constexpr LabelLayout typed{
      .placement = kMiddle.at(0, 375).sized(900, 110), .fontSize = 72, .color = {0.23f, 0.2f, 0.15f, 1}, .bold = true};
  static constexpr int keysPerRow = 7;
  static constexpr float keyStep = 128;
  static constexpr float firstKeyRowY = 200;
  static constexpr PanelLayout key{
      .placement = kMiddle.sized(118, 118), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr float wordKeyCaptionSize = 34;
  static constexpr LabelLayout notice{
      .placement = kMiddle.at(0, -550).sized(900, 80), .fontSize = 40, .color = {0.71f, 0.12f, 0.12f, 1}};
};

}  // namespace game
