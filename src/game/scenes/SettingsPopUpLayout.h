// Every authored number of the settings pop-up and its control-mode
// chooser, in 1080 x 1920 reference units.
#pragma once

#include <array>

#include "game/scenes/PopUpLayout.h"

namespace game {

struct SettingsPopUpLayout {
  static constexpr float captionSize = 54;
  // On the card's header band.
  static constexpr LabelLayout title{
      .placement = kMiddle.at(0, 462).sized(600, 110), .fontSize = 72, .color = {0.1f, 0.13f, 0.19f, 1}, .bold = true};
  // The rows from the top: music, effects, control mode, main menu, quit;
  // without the main menu the four share the same height.
  static constexpr float rowTop = 270;
  static constexpr float rowBottom = -370;
  // The switches are dark, so their red and green state words read on them.
  static constexpr PanelLayout switchRow{
      .placement = kMiddle.sized(600, 140), .color = kUntinted, .picture = "UI/ButtonDark"};
  // A switch's state is its toggle's shape, a knob at the right end of a
  // green track or the left of a grey one, at the row's right end; the
  // caption gives up that much room.
  static constexpr PanelLayout toggle{.placement = kMiddle.at(205, 7).sized(124, 72), .color = kUntinted};
  static constexpr float toggleRoom = 140;
  static constexpr PanelLayout actionRow{
      .placement = kMiddle.sized(600, 140), .color = kUntinted, .picture = "UI/ButtonBlue"};
  static constexpr PanelLayout quitRow{
      .placement = kMiddle.sized(600, 140), .color = kUntinted, .picture = "UI/ButtonGrey"};

  static constexpr PanelLayout chooserCard{
      .placement = kMiddle.sized(900, 760), .color = kUntinted, .picture = "UI/PanelSmall"};
  static constexpr LabelLayout chooserTitle{
      .placement = kMiddle.at(0, 290).sized(800, 110), .fontSize = 64, .color = {0.1f, 0.13f, 0.19f, 1}, .bold = true};
  // Each choice is a picture of its control with its name under it; the
  // cover darkens the choice not taken.
  static constexpr float choiceSpacing = 390;
  static constexpr std::array<const char*, 2> choicePictures{{"UI/ChooserSwipe", "UI/ChooserBars"}};
  static constexpr PanelLayout choice{.placement = kMiddle.at(0, 70).sized(300, 300), .color = kUntinted};
  static constexpr LabelLayout choiceCaption{
      .placement = kMiddle.at(0, -195).sized(380, 80), .fontSize = 52, .color = {0.1f, 0.13f, 0.19f, 1}, .bold = true};
  static constexpr PanelLayout cover{
      .placement = kMiddle.sized(300, 300), .color = kUntinted, .picture = "UI/ChooserCover"};
  static constexpr PanelLayout ok{
      .placement = kMiddle.at(0, -260).sized(360, 115), .color = kUntinted, .picture = "UI/ButtonRed"};
};

}  // namespace game
