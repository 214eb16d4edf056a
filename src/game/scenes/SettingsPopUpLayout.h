// Every authored number of the settings pop-up and its control-mode
// chooser, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct SettingsPopUpLayout {
  static constexpr float captionSize = 60;
  // The match's settings button, in the top right corner.
  static constexpr PanelLayout matchButton{{{1, 1}, {1, 1}, {-30, -30}, {130, 130}}, {0.4f, 0.4f, 0.5f, 0.9f}};
  static constexpr PanelLayout shade{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0, 0, 0, 0.6f}};
  static constexpr PanelLayout card{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 1120}}, {0.16f, 0.22f, 0.4f, 1}};
  static constexpr LabelLayout title{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 440}, {700, 120}}, 90, {1, 0.85f, 0.3f, 1},
                                     engine::TextAlignment::Center, true};
  static constexpr PanelLayout close{{{0.5f, 0.5f}, {0.5f, 0.5f}, {350, 480}, {110, 110}}, {0.85f, 0.2f, 0.2f, 1}};
  // The rows from the top: music, effects, control mode, main menu, quit.
  static constexpr float rowTop = 270;
  static constexpr float rowSpacing = 160;
  static constexpr PanelLayout row{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 125}}, {0.93f, 0.93f, 0.9f, 1}};
  static constexpr PanelLayout actionRow{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 125}}, {0.2f, 0.45f, 0.75f, 1}};

  static constexpr PanelLayout chooserCard{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 760}}, {0.96f, 0.93f, 0.85f, 1}};
  static constexpr LabelLayout chooserTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 290}, {800, 110}}, 76,
                                            {0.6f, 0.15f, 0.1f, 1}, engine::TextAlignment::Center, true};
  static constexpr float choiceSpacing = 400;
  static constexpr PanelLayout choice{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {360, 300}}, {0.2f, 0.45f, 0.75f, 1}};
  static constexpr PanelLayout cover{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {360, 300}}, {0.3f, 0.3f, 0.3f, 0.7f}};
  static constexpr PanelLayout ok{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -260}, {320, 120}}, {0.85f, 0.2f, 0.2f, 1}};
};

}  // namespace game
