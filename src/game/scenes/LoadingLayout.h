// Every authored number of the loading scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct LoadingLayout {
  static constexpr PanelLayout background{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.06f, 0.08f, 0.14f, 1}};
  static constexpr LabelLayout caption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 140}}, 72, {1, 1, 1, 1},
                                       engine::TextAlignment::Center, false};
};

}  // namespace game
