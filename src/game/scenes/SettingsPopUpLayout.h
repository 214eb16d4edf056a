// Every authored number of the settings pop-up and its control-mode
// chooser, in 1080 x 1920 reference units.
#pragma once

#include <array>

#include "game/scenes/SceneParts.h"

namespace game {

struct SettingsPopUpLayout {
  static constexpr float captionSize = 60;
  // The match's settings button, in the top right corner.
  static constexpr PanelLayout matchButton{{{1, 1}, {1, 1}, {-30, -30}, {130, 130}}, kUntinted, "UI/ButtonRoundGrey"};
  static constexpr PanelLayout shade{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0, 0, 0, 0.6f}};
  static constexpr PanelLayout card{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 1120}}, kUntinted, "UI/Panel"};
  // On the card's header band.
  static constexpr LabelLayout title{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 462}, {600, 110}}, 72, {0.1f, 0.13f, 0.19f, 1},
                                     engine::TextAlignment::Center, true};
  static constexpr PanelLayout close{{{0.5f, 0.5f}, {0.5f, 0.5f}, {350, 480}, {110, 110}}, kUntinted,
                                     "UI/ButtonRoundRed"};
  // The rows from the top: music, effects, control mode, main menu, quit.
  static constexpr float rowTop = 270;
  static constexpr float rowSpacing = 160;
  // The switches are dark, so their red and green state words read on them.
  static constexpr PanelLayout switchRow{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 140}}, kUntinted, "UI/ButtonDark"};
  static constexpr PanelLayout actionRow{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 140}}, kUntinted, "UI/ButtonBlue"};

  static constexpr PanelLayout chooserCard{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760}}, kUntinted, "UI/PanelSmall"};
  static constexpr LabelLayout chooserTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {800, 110}}, 64,
                                            {0.1f, 0.13f, 0.19f, 1}, engine::TextAlignment::Center, true};
  // Each choice is a picture of its control with its name under it; the
  // cover darkens the choice not taken.
  static constexpr float choiceSpacing = 390;
  static constexpr std::array<const char*, 2> choicePictures{{"UI/ChooserSwipe", "UI/ChooserBars"}};
  static constexpr PanelLayout choice{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 70}, {300, 300}}, kUntinted};
  static constexpr LabelLayout choiceCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -195}, {380, 80}}, 52,
                                             {0.1f, 0.13f, 0.19f, 1}, engine::TextAlignment::Center, true};
  static constexpr PanelLayout cover{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}}, kUntinted, "UI/ChooserCover"};
  static constexpr PanelLayout ok{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {360, 115}}, kUntinted, "UI/ButtonRed"};
};

}  // namespace game
