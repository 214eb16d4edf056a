// Every authored number of the settings pop-up and its control-mode
// chooser, in 1080 x 1920 reference units.
#pragma once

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
  static constexpr PanelLayout row{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 125}}, {0.93f, 0.93f, 0.9f, 1}};
  static constexpr PanelLayout actionRow{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 140}}, kUntinted, "UI/ButtonBlue"};

  static constexpr PanelLayout chooserCard{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760}}, kUntinted, "UI/PanelSmall"};
  static constexpr LabelLayout chooserTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {800, 110}}, 64,
                                            {0.1f, 0.13f, 0.19f, 1}, engine::TextAlignment::Center, true};
  static constexpr float choiceSpacing = 400;
  static constexpr PanelLayout choice{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {360, 300}}, {0.2f, 0.45f, 0.75f, 1}};
  static constexpr PanelLayout cover{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 300}}, {0.3f, 0.3f, 0.3f, 0.7f}};
  static constexpr PanelLayout ok{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {360, 115}}, kUntinted, "UI/ButtonRed"};
};

}  // namespace game
