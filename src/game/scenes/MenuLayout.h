// Every authored number of the menu scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct MenuLayout {
  static constexpr PanelLayout background{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.1f, 0.16f, 0.3f, 1}};
  static constexpr LabelLayout title{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 380}, {960, 200}}, 150, {1, 0.85f, 0.3f, 1},
                                     engine::TextAlignment::Center, true};
  static constexpr PanelLayout startButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {520, 170}}, {0.85f, 0.2f, 0.2f, 1}};
  static constexpr LabelLayout startCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 170}}, 80, {1, 1, 1, 1},
                                            engine::TextAlignment::Center, true};
  static constexpr LabelLayout notice{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -330}, {1000, 120}}, 44, {1, 0.55f, 0.5f, 1},
                                      engine::TextAlignment::Center, false};
};

}  // namespace game
